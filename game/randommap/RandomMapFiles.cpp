// Device files written whole and checked at every call: create, write, close.
#include "game/randommap/RandomMapFiles.h"

#include "engine/core/FileServices.h"
#include "game/randommap/MapIniText.h"
#include "game/randommap/RandomMapNames.h"
#include "platform/Files.h"

namespace {

// One file created anew; closed by close() or, after a failure, by the destructor.
class NewDeviceFile {
public:
    // CREATE_ALWAYS empties a file left by an earlier run. A failed open is not reported here; it
    // shows in isOpen() and in each later write.
    explicit NewDeviceFile(const WideString& path)
        : m_handle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                               nullptr)) {}
    ~NewDeviceFile() { close(); }
    NewDeviceFile(const NewDeviceFile&) = delete;
    NewDeviceFile& operator=(const NewDeviceFile&) = delete;

    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }

    // A short write counts as a failure even when WriteFile itself succeeds.
    bool write(const void* data, std::size_t size) {
        DWORD written = 0;
        return isOpen() && WriteFile(m_handle, data, static_cast<DWORD>(size), &written, nullptr) &&
               written == size;
    }

    bool close() {
        if (!isOpen())
            return false;
        const bool closed = CloseHandle(m_handle);
        // Forgetting the handle keeps the destructor from closing it a second time.
        m_handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE m_handle;
};

// CreateDirectoryW also fails when the folder already exists, so that case is accepted, while a
// plain file of the same name is not.
bool ensureFolder(const WideString& path) {
    if (CreateDirectoryW(path.c_str(), nullptr))
        return true;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool writeGrid(const WideString& terrFolder, int index, const ContinentGrid& grid) {
    NewDeviceFile file(terrFolder + toWide(randomContinentId(index)) + u".ovmap");
    const auto image = terrainFileBytes(grid.tiles());
    // After a failed write close() is skipped here and the destructor releases the handle.
    return file.write(image.data(), image.size()) && file.close();
}

// Stops at the first failure and leaves the grids already written in place.
bool writeGrids(const WideString& folder, const std::vector<GrownContinent>& continents) {
    const WideString terr = folder + u"\\Terr";
    if (!ensureFolder(terr))
        return false;
    for (std::size_t i = 0; i < continents.size(); ++i)
        if (!writeGrid(terr + u"\\", static_cast<int>(i), continents[i].grid))
            return false;
    return true;
}

} // namespace

bool writeRandomMapFiles(const WideString& folder, std::span<const ContinentRow> rows,
                         const std::vector<GrownContinent>& continents) {
    const WideString mapIni = folder + u"\\map.ini";
    NewDeviceFile file(mapIni);
    if (!file.isOpen())
        return false;
    const NarrowString text = formatMapIni(rows, continents);
    // The grids go first, so map.ini stays empty until all of them are on the device.
    bool written = writeGrids(folder, continents) && file.write(text.data(), text.size());
    // close() stands first so that it runs even after a failure; the other way round, the file
    // would still be open, without sharing, when it is to be deleted.
    written = file.close() && written;
    if (!written)
        deleteFile(mapIni);
    return written;
}
