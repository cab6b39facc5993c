#pragma once
// Whole-file writes and reads whose failures carry the system's description. Every file the host
// writes (documents, pictures, backups) goes through FileWriter, whole or piece by piece.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace koralis::host {

// A file written all at once, even when its bytes come piece by piece (a backup that is never
// whole in memory): the bytes go to a temporary file in the same folder, which finish() syncs
// and renames over the target. A write that fails half way (a full disk), or a writer dropped
// before finish(), leaves the old file exactly as it was and no temporary file behind. A file
// replaced keeps its permissions; a new one gets 0644 less the umask. Throws FileError with the
// system's text.
class FileWriter {
public:
    explicit FileWriter(const std::filesystem::path& path);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void write(std::string_view bytes);
    void finish();

private:
    std::filesystem::path path_;       // the target, through a symbolic link to the file it names
    std::filesystem::path temporary_;  // removed by the destructor unless finish() renamed it
    int fd_ = -1;
    bool finished_ = false;
};

// FileWriter for bytes that are already whole.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Throws FileError with the system's text.
std::string readWholeFile(const std::filesystem::path& path);

}  // namespace koralis::host
