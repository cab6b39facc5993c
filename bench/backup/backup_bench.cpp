// The whole shop's backup file both ways, on the medium and the large shop in a real file:
// building and writing the document, then reading, checking and restoring it (into the same
// shop, as a restore over the day's data does), with the process's peak memory during each.
//
// Run: build/bench/bench_backup [--medium-only]   (the data and the files live in a temp folder)
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "bench/common/measure.h"
#include "bench/common/shop_data.h"
#include "core/admin/backup_restore.h"
#include "core/admin/backup_writer.h"
#include "core/api/application.h"

using namespace koralis;
using namespace koralis::bench;

namespace {

// Writes the document to a file as the desktop's save does.
class FileSink : public ByteSink {
  public:
    explicit FileSink(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {
        if (fd_ < 0) throw std::runtime_error("cannot write " + path.string());
    }
    ~FileSink() override { ::close(fd_); }
    void write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0) throw std::runtime_error(std::strerror(errno));
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

  private:
    int fd_;
};

// The process's peak memory starts again from what it holds now.
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Goals {
    std::optional<double> backupMs;
    std::optional<double> restoreMs;
};

void run(const ShopSize& size, const Goals& goals, int rounds) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("koralis-bench-backup-" + std::string(size.name) +
                                                  "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    {
        Application app(dir);
        const auto start = std::chrono::steady_clock::now();
        const ShopFigures made = fillShop(app.store(), size);
        std::printf(
            "%s, made in %.1f s\n", describe(size, made).c_str(),
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const auto file = dir / "sauvegarde.olbackup.json";

        resetPeakMemory();
        const double before = memoryNow().residentMb;
        measure(
            std::string(size.name) + " shop: backup, build + write", rounds,
            [&] {
                FileSink sink(file);
                writeBackup(app.store(), sink, BackupLayout::SortedMembers, nowInstant());
            },
            goals.backupMs);
        const double fileMb =
            static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
        report("    backup file", fileMb, "MB");
        report("    peak memory above the start, writing", memoryNow().peakMb - before, "MB");

        resetPeakMemory();
        const double beforeRestore = memoryNow().residentMb;
        TableCounts restored;
        measure(
            std::string(size.name) + " shop: restore, read + check + restore", rounds,
            [&] {
                const BackupDocument document = BackupDocument::readFile(file);
                restored = restoreBackup(app.store(), document);
            },
            goals.restoreMs);
        std::int64_t records = 0;
        for (const auto& table : restored) records += table.records;
        std::printf("    %lld records restored\n", static_cast<long long>(records));
        const Memory memory = memoryNow();
        report("    peak memory, restoring (whole process)", memory.peakMb, "MB", 3 * fileMb);
        report("    peak memory above the start, restoring", memory.peakMb - beforeRestore, "MB",
               3 * fileMb);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    const bool mediumOnly = argc > 1 && std::string(argv[1]) == "--medium-only";
    run(MEDIUM_SHOP, {850, 2200}, 3);
    if (!mediumOnly) run(LARGE_SHOP, {std::nullopt, 17000}, 1);
    return 0;
}
