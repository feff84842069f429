// The game's package opener: silent re-reads of short reads, and the Retry/Cancel question.
#include "game/shell/RetryFileOpener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/gui/WinGuiManager.h"
#include "platform/Handles.h"
#include "platform/Headless.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "tests/support/FatalCatcher.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempDeviceRoot;

// Twenty different characters, so a read from a wrong offset shows: ten bytes from offset 4 must
// be "456789abcd".
const std::string kContent = "0123456789abcdefghij";

// A package stream on a storage card that gives short reads: the file holds only its first bytes
// for its first `shortOpens` opens; from the next one on the rest is there.
class FlakyStream : public RetryFileStream {
public:
    FlakyStream(const TempDeviceRoot& root, int shortOpens) : m_root(root), m_shortOpens(shortOpens) {}

    // Counts the first open as well as the reopens, so a read that succeeds at once leaves 1.
    int opens = 0;

protected:
    // Each open and reopen comes through here, which lets the file grow between two attempts of
    // one read.
    HANDLE createHandle(const WideString& fileName, DWORD access, DWORD shareMode, DWORD disposition,
                        DWORD attributes) override {
        // Counted before the comparison: with shortOpens 2, opens 1 and 2 see the short file and
        // open 3 the whole one; with 0 the first open already does.
        if (++opens > m_shortOpens)
            m_root.put("data.pak", kContent);
        return RetryFileStream::createHandle(fileName, access, shareMode, disposition, attributes);
    }

private:
    // Only a reference, so the device root must outlive the stream.
    const TempDeviceRoot& m_root;
    int m_shortOpens;
};

// What the message boxes asked; the answer comes from `answer`, which may change the files first.
struct BoxRecord {
    // The three lists grow together: the same index in each belongs to the same box.
    std::vector<std::u16string> texts;
    std::vector<std::u16string> captions;
    std::vector<UINT> styles;
    // Calling an empty function throws, so a test that expects a box sets this first.
    std::function<int()> answer;
};
// The backend is a plain function without a context argument, so it finds the running test's
// record through this pointer.
BoxRecord* s_boxes = nullptr;

int recordBox(HWND, LPCWSTR text, LPCWSTR caption, UINT style) {
    s_boxes->texts.push_back(text);
    s_boxes->captions.push_back(caption);
    s_boxes->styles.push_back(style);
    // Called after the box is recorded, so the answer can count the boxes with the present one
    // included.
    return s_boxes->answer();
}

class RetryFileOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::reset();
        s_boxes = &boxes;
        platform::setMessageBoxBackend(recordBox);
    }
    void TearDown() override {
        // The backend goes before the pointer is cleared, so no box can reach recordBox with a
        // null record.
        platform::setMessageBoxBackend(nullptr);
        s_boxes = nullptr;
        platform::headless::reset();
        // A stream left open by a test shows here as a handle too many.
        EXPECT_EQ(platform::openHandleCount(), m_handlesBefore);
    }

    TempDeviceRoot root;
    BoxRecord boxes;
    // Taken when the fixture is constructed, before SetUp and the test body open anything.
    int m_handlesBefore = platform::openHandleCount();
};

TEST_F(RetryFileOpenerTest, ShortReadsAreRetriedTwentyTimesThenTheReadIsFatal) {
    struct Case {
        int failures;
        // With 20 failures the last permitted attempt, the 21st open, finds the whole file; with
        // 21 that attempt is short too.
        bool fatal;
    } cases[] = {{0, false}, {2, false}, {20, false}, {21, true}};
    for (const Case& c : cases) {
        // Six bytes leave only two after offset 4, so a read of ten falls short until the file is
        // whole.
        root.put("data.pak", kContent.substr(0, 6));
        CountedRef<FlakyStream> stream = makeRef<FlakyStream>(root, c.failures);
        stream->setFile("\\data.pak", 'r');
        stream->open();
        stream->seek(4);
        char buffer[10] = {};
        if (c.fatal) {
            EXPECT_FATAL(stream->read(buffer, 10), "Read error in \\data.pak");
            EXPECT_EQ(stream->opens, 1 + kReadRetries) << "21 attempts, each after a new open";
        } else {
            EXPECT_NO_FATAL(stream->read(buffer, 10));
            EXPECT_EQ(std::string(buffer, 10), kContent.substr(4, 10)) << c.failures;
            // 4 + 10: the reopens neither lose the position nor count the bytes of the short
            // attempts.
            EXPECT_EQ(stream->tell(), 14u) << c.failures;
            EXPECT_EQ(stream->opens, 1 + c.failures);
        }
        EXPECT_TRUE(stream->isOpen()) << "reopening leaves the open count alone";
        stream->close();
        EXPECT_FALSE(stream->isOpen());
    }
    EXPECT_TRUE(boxes.texts.empty()) << "short reads ask nothing";
}

TEST_F(RetryFileOpenerTest, AFileThatCannotBeOpenedAsksRetryOrCancel) {
    RetryFileOpener opener;
    CountedRef<Stream> stream = opener.open(u"\\Pak\\data.pak", 'r', "Package");
    ASSERT_NE(dynamic_cast<RetryFileStream*>(stream.get()), nullptr);
    // The opener only makes the stream; the file is first needed, and the question first asked, at
    // open().
    EXPECT_FALSE(stream->isOpen());
    // Twice Retry while the card is out; the file is back for the third try.
    boxes.answer = [&] {
        // The first box finds the size 1 and leaves the file missing, so Retry fails again; the
        // second finds 2 and puts the file there.
        if (boxes.texts.size() == 2)
            root.put("Pak/data.pak", kContent);
        return IDRETRY;
    };
    stream->open();
    EXPECT_TRUE(stream->isOpen());
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], u"\\Pak\\data.pak");
    EXPECT_EQ(boxes.captions[0], u"Cant create file");
    // 21 is MB_RETRYCANCEL, 5, plus MB_ICONERROR, 16.
    EXPECT_EQ(boxes.styles[0], 21u) << "Retry and Cancel with the error icon";
    char buffer[4];
    stream->read(buffer, 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    stream->close();
}

TEST_F(RetryFileOpenerTest, AReopenDuringAReadAsksAndRetryLetsTheReadGoOn) {
    root.put("data.pak", kContent.substr(0, 3));
    RetryFileOpener opener;
    CountedRef<Stream> stream = opener.open(u"\\data.pak", 'r', "Package");
    stream->open();
    // The short read reopens; the file has gone and comes back whole after one Retry.
    std::filesystem::remove(root.path() / "root" / "data.pak");
    boxes.answer = [&] {
        root.put("data.pak", kContent);
        return IDRETRY;
    };
    char buffer[8];
    EXPECT_NO_FATAL(stream->read(buffer, 8));
    // The text starts at "0" and holds nothing twice: the three bytes of the short attempt are not
    // kept in front of the new ones.
    EXPECT_EQ(std::string(buffer, 8), kContent.substr(0, 8));
    EXPECT_EQ(boxes.texts.size(), 1u);
    stream->close();
}

// The manager sees a message first and the default procedure gets what it leaves, as well as
// whatever arrives while there is no manager.
LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (winGuiManager() && winGuiManager()->handleMessage(window, message, wParam, lParam))
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(RetryFileOpenerTest, CancelQuitsTheApplicationAndTheOpenIsFatal) {
    WinGuiManager application;
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.lpszClassName = u"OrvaneRetryTest";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND window = CreateWindowExW(0, wc.lpszClassName, u"Orvane", WS_VISIBLE, 0, 0, 240, 320, nullptr,
                                  nullptr, nullptr, nullptr);
    // The manager has to know the window before the open fails, since Cancel is to destroy it.
    application.setWindow(nullptr, window);
    boxes.answer = [] { return IDCANCEL; };
    RetryFileOpener opener;
    CountedRef<Stream> stream = opener.open(u"\\Missing.pak", 'r', "Package");
    EXPECT_FATAL(stream->open(), "Open error in \\Missing.pak");
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_FALSE(IsWindow(window)) << "Cancel destroys the main window";
    MSG msg{};
    // GetMessageW returns 0 only for WM_QUIT; its error result, -1, would count as true and fail
    // here.
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0)) << "and the loop gets the quit";
}

} // namespace
