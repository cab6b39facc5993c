/*
 * Holds a backup's bytes in one buffer that simdjson can read in place, and turns a place in that
 * text into the line and column the user is shown. Every path through the sized constructor zeroes
 * simdjson's padding right after the text, so the reader may look past the last byte. readFile and
 * fromText both start from that constructor, and readFile then trims size_ to what the file really
 * gave. Capacities of 2 MiB or more come from an anonymous mapping, smaller ones from new[], and
 * Release frees each buffer the way it was obtained.
 */
#include "core/admin/backup_document.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "core/admin/backup_reading.h"
#include "core/api/errors.h"

namespace koralis {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
// 2 MiB: both the capacity from which a buffer is mapped and the unit its mapping is rounded up
// to.
constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

[[noreturn]] void unreadableFile(const std::filesystem::path& path, int error) {
    throw FileError("Impossible de lire le fichier « " + path.string() + " » : " + std::strerror(error));
}

// Closes on every path out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void BackupDocument::Release::operator()(char* bytes) const {
    if (mapped)
        ::munmap(bytes, mapped);
    else
        delete[] bytes;
}

BackupDocument::BackupDocument(std::size_t size) : bytes_(nullptr, Release{}), size_(size) {
    const std::size_t capacity = size + simdjson::SIMDJSON_PADDING;
    if (capacity >= HUGE_PAGE) {
        // Rounds up to whole huge pages: a capacity of 5,000,000 bytes gives 3 × 2,097,152 =
        // 6,291,456 bytes mapped.
        const std::size_t mapped = (capacity + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
        void* bytes =
            ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (bytes == MAP_FAILED) throw std::bad_alloc();
        ::madvise(bytes, mapped, MADV_HUGEPAGE);  // a hint: without it the buffer works as well
        bytes_ = std::unique_ptr<char, Release>(static_cast<char*>(bytes), Release{mapped});
    } else {
        bytes_ = std::unique_ptr<char, Release>(new char[capacity], Release{});
    }
    // Only the padding is zeroed; the text's bytes are left for the caller to fill.
    std::memset(bytes_.get() + size, 0, simdjson::SIMDJSON_PADDING);
}

BackupDocument BackupDocument::readFile(const std::filesystem::path& path) {
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) unreadableFile(path, errno);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) unreadableFile(path, errno);
    if (S_ISDIR(info.st_mode)) unreadableFile(path, EISDIR);
    BackupDocument document(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < document.size_) {
        const ssize_t n = ::read(file.fd, document.data() + done, document.size_ - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            unreadableFile(path, errno);
        }
        if (n == 0) break;  // the file shrank while it was read
        done += static_cast<std::size_t>(n);
    }
    document.size_ = done;
    // The constructor zeroed the padding after the file's first size. When the file shrank, the
    // bytes from `done` on were never written, so the padding is zeroed again at the real end.
    std::memset(document.data() + done, 0, simdjson::SIMDJSON_PADDING);
    return document;
}

BackupDocument BackupDocument::fromText(std::string_view text) {
    BackupDocument document(text.size());
    std::memcpy(document.data(), text.data(), text.size());
    return document;
}

std::size_t BackupDocument::capacityAfter(const char* at) const {
    // Counts to the end of the padding, so at text().data() it is the text's length plus the
    // padding, also after a skipped mark.
    return static_cast<std::size_t>(bytes_.get() + size_ + simdjson::SIMDJSON_PADDING - at);
}

bool BackupDocument::startsWithByteOrderMark() const {
    return std::string_view(bytes_.get(), size_).starts_with(BYTE_ORDER_MARK);
}

void BackupDocument::skipByteOrderMark() {
    if (startsWithByteOrderMark()) start_ = BYTE_ORDER_MARK.size();
}

BackupHead readBackupHead(const BackupDocument& document) {
    return BackupJson(document).readHead();
}

std::string placeInDocument(const BackupDocument& document, const char* at) {
    const std::string_view whole = document.text();
    if (!at || at < whole.data() || at > whole.data() + whole.size()) return {};
    const std::string_view before = whole.substr(0, static_cast<std::size_t>(at - whole.data()));
    // Places are counted in the text after a skipped mark, and columns in bytes. With the text
    // "{\n  x" and `at` on x, one newline comes before it, so the line is 2 and the column is 4 −
    // 2 + 1 = 3.
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const auto lineStart = before.rfind('\n');
    const auto column =
        before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return " (ligne " + std::to_string(line) + ", colonne " + std::to_string(column) + ")";
}

std::string unreadableBackupText(std::string_view what, const BackupDocument& document,
                                 const char* at) {
    return "Fichier de sauvegarde illisible : " + std::string(what) +
           placeInDocument(document, at) + ".";
}

}  // namespace koralis
