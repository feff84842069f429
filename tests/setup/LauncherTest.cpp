// The setup launcher on the headless platform: listing, choosing, starting the manager, exit status.
#include "setup/Launcher.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/Backend.h"
#include "platform/DialogLayout.h"
#include "platform/Headless.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "platform/desktop/CurrentDirectory.h"
#include "platform/desktop/DesktopPath.h"
#include "platform/desktop/Process.h"
#include "platform/desktop/Registry.h"
#include "setup/SetupResources.h"
#include "tests/setup/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Step = platform::DialogStep;
using Strings = std::vector<std::string>;

// Runs the setup launcher without a real screen and checks which configurations it lists, which
// file it hands to the manager and what exit status it ends with. Answers are queued before the
// dialog opens; a wrapper around the real dialog procedure then records the filled list, while
// replacement back ends record message boxes and process starts. The recorders write to globals
// and fixture members that are reset between tests. The launcher reads its configurations from the
// current directory and the manager's path from a registry text file, so both are pointed into a
// temporary folder.
constexpr const char* kManagerKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE";
// This program need not exist: the fixture's process starter records the request without running
// anything.
constexpr const char* kManager = "Z:\\opt\\orvane\\orvane-appmgr";

struct Box {
    std::string text;
    std::string caption;
    UINT style;
};
// A plain function does the recording and has no object to keep state in, so the boxes are held
// here and emptied in SetUp.
std::vector<Box> g_boxes;

// Cuts each UTF-16 unit down to one char, which is right for ASCII text only. A null pointer gives
// an empty string.
std::string narrow(LPCWSTR text) {
    std::string out;
    for (; text && *text; ++text)
        out += char(*text);
    return out;
}

// Answers IDOK at once, so a box doesn't hold up the test.
int recordBox(HWND, LPCWSTR text, LPCWSTR caption, UINT style) {
    g_boxes.push_back({narrow(text), narrow(caption), style});
    return IDOK;
}

// What the list showed right after the dialog was set up: row texts and the file of each row.
struct ListSnapshot {
    Strings rows;
    Strings files;
    RECT window{};
};
ListSnapshot g_list;
// When set, snapshotProc takes the selection away after the set-up, which lets a test press OK
// with no row chosen.
bool g_clearSelection = false;

// Stands in for the launcher's own procedure and passes each message on to it first. By the time
// WM_INITDIALOG is examined here, the list is therefore filled and the window placed. The IsWindow
// check matters when no configuration is found, because the real procedure may then have ended the
// dialog already.
INT_PTR snapshotProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    INT_PTR result = setup::setupDialogProc(dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG && IsWindow(dialog)) {
        HWND list = GetDlgItem(dialog, setup::kConfigurationList);
        LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
        for (LRESULT row = 0; row < count; ++row) {
            // LB_GETTEXT isn't told the buffer's size, so the buffer has to be longer than the
            // longest row.
            char text[2048] = {};
            SendMessageA(list, LB_GETTEXT, WPARAM(row), reinterpret_cast<LPARAM>(text));
            g_list.rows.push_back(text);
            // The file is found through the row's item data and not through the row number, since
            // sorting moves the rows away from the order in which the files were found. A row
            // without a file shows up as "?".
            auto file =
                setup::launcher().configurations.fileAt(SendMessageA(list, LB_GETITEMDATA, WPARAM(row), 0));
            g_list.files.push_back(file.value_or("?"));
        }
        GetWindowRect(dialog, &g_list.window);
        // LB_SETCURSEL with -1 removes the selection.
        if (g_clearSelection)
            SendMessageA(list, LB_SETCURSEL, WPARAM(-1), 0);
    }
    return result;
}

class LauncherTest : public testing::Test {
protected:
    // The headless reset comes before the message box recorder is installed; a test that resets
    // again with another screen size has to install the recorder again. The "setup" subfolder
    // becomes the current directory, while the registry file lies one level above it and so stays
    // out of the listing.
    void SetUp() override {
        platform::headless::reset();
        g_boxes.clear();
        g_list = {};
        g_clearSelection = false;
        platform::setMessageBoxBackend(recordBox);
        m_previousDirectory = fs::current_path();
        fs::create_directories(m_folder.path() / "setup");
        ASSERT_TRUE(SetCurrentDirectoryA(
            platform::desktopPathFromHost((m_folder.path() / "setup").string()).c_str()));
        useManager(kManager);
        // Returns the made-up process id 77, or no value once a test clears m_starterWorks, which
        // stands for a program that can't be started.
        platform::setProcessStarter([this](const platform::ProcessRequest& request) -> std::optional<DWORD> {
            m_started.push_back(request);
            return m_starterWorks ? std::optional<DWORD>(77) : std::nullopt;
        });
    }
    // The starter refers to this fixture and must be gone before the fixture is. The old current
    // directory is restored before m_folder's destructor removes the folder the process was
    // standing in.
    void TearDown() override {
        platform::setProcessStarter({});
        platform::setMessageBoxBackend(nullptr);
        platform::setRegistryFile(platform::defaultRegistryFile());
        fs::current_path(m_previousDirectory);
        platform::headless::reset();
    }

    // Writes a registry of one line, with key, name, type and data separated by tabs; "@" names
    // the key's default value.
    void useManager(const std::string& path) {
        platform::setRegistryFile(
            m_folder.write("registry", std::string(kManagerKey) + "\t@\tREG_SZ\t" + path + "\n"));
    }
    std::string configuration(const std::string& name, const std::string& bytes) {
        return m_folder.write("setup/" + name, bytes);
    }
    // Runs the launcher's dialog with the given answers; returns the launcher's exit status.
    int run(std::vector<Step> steps) {
        // snapshotProc appends to the lists, so a second run within one test would otherwise add
        // its rows to those of the first.
        g_list = {};
        platform::queueDialogAnswer(std::move(steps));
        setup::resetLauncher();
        setup::registerSetupResources();
        // Without a manager no dialog is opened, and -1 sets this apart from a run that got as far
        // as the dialog.
        if (!setup::findAppManager())
            return -1;
        // Opens the dialog directly instead of through runLauncher, because that is how
        // snapshotProc gets in between.
        DialogBoxParamA(nullptr, MAKEINTRESOURCEA(setup::kSetupDialog), nullptr, snapshotProc, 0);
        return setup::launcher().managerStarted ? setup::kExitStarted : setup::kExitNotStarted;
    }
    std::string directory() const { return platform::desktopPathFromHost(fs::current_path().string()); }
    static Step select(int row) { return Step{Step::Kind::Select, setup::kConfigurationList, u"", row}; }
    static Step press(int id) { return Step{Step::Kind::Press, id, u"", 0}; }

    setup_tests::TempFolder m_folder;
    fs::path m_previousDirectory;
    std::vector<platform::ProcessRequest> m_started;
    bool m_starterWorks = true;
};

// A file is listed when its name ends in .ini, in either letter case, and its first line starts
// with a semicolon; the rest of that line becomes the name. A section heading first, or a
// byte-order mark ahead of the semicolon, keeps a file out. The folder and the link to a missing
// file match by name but can't be read as files, and they are passed over without a box.
TEST_F(LauncherTest, ListsOnlyConfigurationsWithTheirTrimmedNames) {
    configuration("device.ini", ";My Handheld  \t\r\nSource=x\r\n");
    configuration("section.ini", "[CEDevice]\n;Not me\n");
    configuration("bom.ini", "\xef\xbb\xbf;With a byte-order mark\n");
    configuration("notes.txt", ";Not an ini file\n");
    configuration("Upper.INI", ";Upper case extension\n");
    fs::create_directory(fs::current_path() / "folder.ini");
    fs::create_symlink(m_folder.file("nowhere"), fs::current_path() / "unreadable.ini");

    EXPECT_EQ(run({press(IDCANCEL)}), setup::kExitNotStarted);
    EXPECT_EQ(g_list.rows, (Strings{"My Handheld", "Upper case extension"}));
    EXPECT_EQ(g_list.files, (Strings{"device.ini", "Upper.INI"}));
    EXPECT_TRUE(m_started.empty());
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(LauncherTest, NoConfigurationSaysSoAndEndsTheDialog) {
    configuration("section.ini", "[CEDevice]\n");
    // No answers are queued: the dialog has to end by itself after the box.
    EXPECT_EQ(run({}), setup::kExitNotStarted);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "Not found setup configurations");
    EXPECT_EQ(g_boxes[0].caption, "Error");
    EXPECT_EQ(g_boxes[0].style, MB_ICONERROR);
    EXPECT_EQ(platform::activeDialog(), nullptr);
}

TEST_F(LauncherTest, EachRowStartsItsOwnFileWhateverTheSortOrder) {
    // Found in the order a.ini, b.ini; listed sorted, b.ini's "Alpha" first.
    configuration("a.ini", ";Zeta device\n");
    configuration("b.ini", ";Alpha device\n");
    // Row 0 is "Alpha device" and must start b.ini, although a.ini was found first. A launcher
    // that used the row number as the file's index would start a.ini here.
    for (int row : {0, 1}) {
        // The starter appends, so the request of the previous round is dropped to keep the count
        // at one.
        m_started.clear();
        EXPECT_EQ(run({select(row), press(IDOK)}), setup::kExitStarted) << row;
        EXPECT_EQ(g_list.rows, (Strings{"Alpha device", "Zeta device"}));
        ASSERT_EQ(m_started.size(), 1u);
        const std::string file = directory() + "\\" + (row == 0 ? "b.ini" : "a.ini");
        // The manager and the file are quoted separately, so a space in either path doesn't split
        // it. The file is given with its full path and not just its name.
        EXPECT_EQ(m_started[0].commandLine, "\"" + std::string(kManager) + "\" \"" + file + "\"");
        EXPECT_EQ(m_started[0].arguments, (Strings{kManager, file}));
        EXPECT_EQ(m_started[0].hostProgram, "/opt/orvane/orvane-appmgr");
    }
}

TEST_F(LauncherTest, TheFirstRowIsChosenAtTheStart) {
    configuration("only.ini", ";Only one\n");
    EXPECT_EQ(run({press(IDOK)}), setup::kExitStarted);
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0].arguments.back(), directory() + "\\only.ini");
}

// OK without a selection leaves the dialog open, which is why a second answer, Cancel, is needed
// to end it.
TEST_F(LauncherTest, WithoutAChosenRowStartNothingAndWaits) {
    configuration("only.ini", ";Only one\n");
    g_clearSelection = true;
    EXPECT_EQ(run({press(IDOK), press(IDCANCEL)}), setup::kExitNotStarted);
    EXPECT_TRUE(m_started.empty());
}

// One answer is enough here: after the failed start and its box the dialog closes, and the exit
// status still says that nothing was started.
TEST_F(LauncherTest, AManagerThatDoesNotStartIsNamedInABox) {
    configuration("only.ini", ";Only one\n");
    m_starterWorks = false;
    EXPECT_EQ(run({press(IDOK)}), setup::kExitNotStarted);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, kManager);
    EXPECT_EQ(g_boxes[0].caption, "Can't run setup");
    EXPECT_EQ(g_boxes[0].style, MB_ICONERROR);
    EXPECT_EQ(platform::activeDialog(), nullptr);
}

TEST_F(LauncherTest, ManyConfigurationsWithLongNamesAllFit) {
    // The numbers run from 1000 to 1149, all four digits long, so sorting by text equals sorting
    // by number and row 149 is device 1149. Each file name has 12 + 90 + 4 = 106 characters, about
    // 15,900 for the 150 together, which would show a fixed limit on the number or the total
    // length of names.
    for (int i = 0; i < 150; ++i)
        configuration("device-" + std::to_string(1000 + i) + "-" + std::string(90, 'x') + ".ini",
                      ";Device " + std::to_string(1000 + i) + "\n");
    EXPECT_EQ(run({select(149), press(IDOK)}), setup::kExitStarted);
    EXPECT_EQ(g_list.rows.size(), 150u);
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0].arguments.back(), directory() + "\\device-1149-" + std::string(90, 'x') + ".ini");
}

TEST_F(LauncherTest, TheDialogIsCentredOnTheScreen) {
    configuration("only.ini", ";Only one\n");
    run({press(IDCANCEL)});
    const RECT& r = g_list.window;
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2);
}

TEST_F(LauncherTest, OnTheLaunchersScreenTheWholeDialogIsOnThePicture) {
    // This reset takes the place of the one in SetUp to get a screen of the launcher's own size.
    platform::headless::reset(setup::kDesktopScreenSize, setup::kDesktopScreenSize);
    platform::setMessageBoxBackend(recordBox);
    configuration("only.ini", ";Only one\n");
    run({press(IDCANCEL)});
    const RECT& r = g_list.window;
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, platform::pictureWidth());
    EXPECT_LE(r.bottom, platform::pictureHeight());
    // The margins on both sides may differ by one pixel, because an odd remainder can't be halved:
    // 5 spare pixels become 2 and 3.
    EXPECT_LE(std::abs((platform::pictureWidth() - r.right) - r.left), 1) << "centred";
    EXPECT_LE(std::abs((platform::pictureHeight() - r.bottom) - r.top), 1) << "centred";
}

TEST_F(LauncherTest, TheRegistryValueDecidesWhetherTheManagerIsFound) {
    struct Case {
        std::string registry;
        bool found;
        std::string path;
    };
    const std::string key = kManagerKey;
    // The data plus its terminating zero takes 1023 + 1 = 1024 bytes and still fits. The next case
    // adds one character, needs 1025 and must be treated as not found, not cut short.
    const std::string filling(1023, 'p'); // with its zero exactly the 1024-byte buffer
    const Case cases[] = {
        {key + "\t@\tREG_SZ\tZ:\\mgr\n", true, "Z:\\mgr"},
        {key + "\t@\tREG_SZ\t" + filling + "\n", true, filling},
        {key + "\t@\tREG_SZ\t" + filling + "p\n", false, ""},
        {key + "\t@\tREG_DWORD\t5\n", false, ""},
        {key + "\tOther\tREG_SZ\tZ:\\mgr\n", false, ""},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Elsewhere\t@\tREG_SZ\tZ:\\mgr\n", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        platform::setRegistryFile(m_folder.write("registry", c.registry));
        // Clears the path found by the previous case, so that an empty managerPath really comes
        // from this one.
        setup::resetLauncher();
        // The message is cut to 120 characters because two cases carry more than a thousand.
        EXPECT_EQ(setup::findAppManager(), c.found) << c.registry.substr(0, 120);
        EXPECT_EQ(setup::launcher().managerPath, c.path);
        // The key must be closed on the failing ways out as well, such as a value of the wrong
        // type or one that is too long.
        EXPECT_EQ(platform::openRegistryKeyCount(), 0);
    }
}

TEST_F(LauncherTest, ExitStatusAndTheBoxWhenNoManagerIsRegistered) {
    platform::setRegistryFile(m_folder.file("no-registry"));
    // No answer is queued, since the program has to end before it opens its dialog.
    EXPECT_EQ(setup::runLauncher(nullptr), setup::kExitNotStarted);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].text, "ceAppMgr.exe not found");
    EXPECT_EQ(g_boxes[0].caption, "Error");
    EXPECT_EQ(g_boxes[0].style, MB_ICONERROR);
}

// Goes through runLauncher itself, so finding the manager, showing the dialog and choosing the
// status are covered together. The one recorded start belongs to the first run; the cancelled run
// adds none.
TEST_F(LauncherTest, ExitStatusOfTheWholeProgram) {
    configuration("only.ini", ";Only one\n");
    platform::queueDialogAnswer({press(IDOK)});
    EXPECT_EQ(setup::runLauncher(nullptr), setup::kExitStarted);
    platform::queueDialogAnswer({press(IDCANCEL)});
    EXPECT_EQ(setup::runLauncher(nullptr), setup::kExitNotStarted);
    EXPECT_EQ(m_started.size(), 1u);
}

TEST_F(LauncherTest, TheRealManagerInstallsTheChosenConfiguration) {
    std::optional<DWORD> manager;
    // Replaces the fixture's recorder with the real process start and keeps the process id, which
    // the test needs for waiting.
    platform::setProcessStarter([&](const platform::ProcessRequest& request) {
        manager = platform::spawnProcess(request);
        return manager;
    });
    useManager(platform::desktopPathFromHost(ORVANE_APPMGR));
    m_folder.write("device/Orvane.CFG", "CurLanguage=English\n");
    m_folder.write("device/Fonts/arial.fnm", "font");
    // Both folders are relative and lead out of "setup", where the configuration lies:
    // "..\installed" ends up as "installed" directly under the temporary folder.
    configuration("dev.ini",
                  ";Test device\r\nSource=..\\device\r\nDeviceRoot=..\\installed\r\nKeep=Orvane.CFG\r\n");
    fs::path before = fs::current_path();

    EXPECT_EQ(run({press(IDOK)}), setup::kExitStarted);
    // The launcher does not wait; the test does.
    ASSERT_TRUE(manager);
    // The copied files can be checked only after the manager has ended; looking earlier would race
    // with its work.
    EXPECT_EQ(platform::waitForProcess(*manager), 0);
    EXPECT_TRUE(fs::exists(m_folder.path() / "installed/Orvane.CFG"));
    EXPECT_TRUE(fs::exists(m_folder.path() / "installed/Fonts/arial.fnm"));
    EXPECT_EQ(fs::current_path(), before);
}

} // namespace

namespace {

// Calls the procedure directly with a null window. TRUE means the message was handled. The second
// reset clears the quit posted by WM_CLOSE, so the last check speaks for the three unhandled
// messages alone.
TEST(SetupDialogProc, CloseQuitsAndOtherMessagesAreNotHandled) {
    platform::headless::reset();
    EXPECT_EQ(setup::setupDialogProc(nullptr, WM_CLOSE, 0, 0), TRUE);
    EXPECT_TRUE(platform::quitPosted());
    platform::headless::reset();
    EXPECT_EQ(setup::setupDialogProc(nullptr, WM_COMMAND, 1234, 0), FALSE) << "an unknown control";
    EXPECT_EQ(setup::setupDialogProc(nullptr, WM_TIMER, 1, 0), FALSE);
    EXPECT_EQ(setup::setupDialogProc(nullptr, WM_LBUTTONDOWN, 0, 0), FALSE);
    EXPECT_FALSE(platform::quitPosted());
}

} // namespace
