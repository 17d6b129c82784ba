// Reading, writing and selecting on a table of 100,000 records and 15 fields (about 10 MB),
// each measured against a plain whole-file read or write of the same file in the same run.
#include "platform/os/files.h"
#include "tables/dbf.h"
#include "tables/select.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// makeTable adds this many records, and the select's records-per-second figure divides by it, so
// changing it changes both the table and the throughput result.
constexpr int kRecords = 100000;
// An odd run count gives a true middle value: with 7 runs the sorted times have index 3 in the
// middle, with 21 runs index 10.
constexpr int kRuns = 7;

// Median wall time of a few runs, in seconds.
double medianSeconds(const std::function<void()>& action, int runs = kRuns)
{
    // `runs` must be at least 1; with zero, the median index would read an empty vector.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // steady_clock is monotonic, so a change of the system clock during a run does not distort
        // the measured time.
        auto start = std::chrono::steady_clock::now();
        action();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Reads the whole file the way a plain program would, as the baseline for the table read. It
// aborts if the file cannot be opened or if a read returns 0 or an error before the file's full
// size is in.
std::string plainRead(const std::string& path)
{
    std::string content;
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        std::abort();
    // Seeking to the end gives the size to allocate. The seek back to the start is needed before
    // the reads begin.
    content.resize(static_cast<size_t>(::lseek(fd, 0, SEEK_END)));
    ::lseek(fd, 0, SEEK_SET);
    size_t done = 0;
    // read may return fewer bytes than asked for, so the loop carries on from `done` until the
    // string is full.
    while (done < content.size()) {
        ssize_t n = ::read(fd, content.data() + done, content.size() - done);
        if (n <= 0)
            std::abort();
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return content;
}

void plainWrite(const std::string& path, const std::string& bytes)
{
    // The baseline write ends with fsync, so its time includes flushing to disk. A failed open, a
    // short write or a failed fsync aborts the benchmark.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())
        || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
}

// Records are numbered from 1 and fields from 1 in the order of the field list. Each value follows
// from r: record 7777 gets KOD "7777", FAM names[7777 % 5] = "Сидоренко" and OTDEL 7777 % 40 =
// "17".
void makeTable(const std::string& path, tables::TBaza& baza, std::string& dannye)
{
    tables::sozdanieBazy(path,
                         "KOD%C(8)FAM%C(20)IMJA%C(15)OTCH%C(15)DATA_R%C(10)OTDEL%C(5)DOLZH%C(5)"
                         "OKLAD%N(10.2)POL%C(1)UVOLEN%C(1)VOIN%C(1)TABEL%C(3)OBRAZ%C(2)VID_RAB%C(2)"
                         "SEM%C(2)",
                         0);
    // baza and dannye are filled from the file just created before any record is added.
    tables::chtenieBazy(path, baza, dannye);
    const char* names[] = {"Иванов", "Петрова", "Сидоренко", "Кузнецов", "Смирнова"};
    for (int r = 1; r <= kRecords; ++r) {
        tables::dobavlenieZapisi(baza, dannye);
        std::string values[] = {std::to_string(r),
                                names[r % 5],
                                "Иван",
                                "Петрович",
                                "01.02.1975",
                                std::to_string(r % 40),
                                std::to_string(r % 90),
                                "15000.00",
                                r % 2 ? "m" : "f",
                                "0",
                                "1",
                                std::to_string(r % 1000),
                                "3",
                                "0",
                                "1"};
        // values[k - 1] is the value for field k, so the array's order must match the field list
        // above.
        for (int k = 1; k <= 15; ++k)
            tables::izmeneniePolja(baza, r, k, values[k - 1], dannye);
    }
    tables::sohranenieBazy(path, baza, dannye, baza.kolZapisej);
}

void report(const char* what, double seconds, double plain, double goal)
{
    // For example, 24 ms against a 10 ms plain read gives 2.40, which meets a goal of 3.
    double ratio = seconds / plain;
    std::printf("%-28s %8.2f ms   %5.2f x plain   (goal <= %.0f x: %s)\n", what, seconds * 1e3,
                ratio, goal, ratio <= goal ? "met" : "NOT MET");
}

}  // namespace

int main()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the writable buffer of `pattern`. The trailing "/" lets file
    // names be appended directly.
    std::string folder = std::string(::mkdtemp(pattern.data())) + "/";
    std::string path = folder + "osnova.dbf";

    tables::TBaza baza;
    std::string dannye;
    makeTable(path, baza, dannye);
    // These are the bytes makeTable saved, so the plain write below moves exactly as many bytes as
    // the table write.
    std::string bytes = plainRead(path);
    std::printf("table: %d records, %d fields, %zu bytes\n", baza.kolZapisej,
                tables::kolichestvoPolej(baza), bytes.size());

    // Every timed action adds to sink, and main's result depends on it.
    size_t sink = 0;
    double plainReadTime = medianSeconds([&] { sink += plainRead(path).size(); });
    double readTime = medianSeconds([&] {
        // A fresh table and buffer for each run, so every run reads the whole file into empty
        // objects.
        tables::TBaza b;
        std::string d;
        tables::chtenieBazy(path, b, d);
        sink += d.size();
    });
    std::printf("%-28s %8.2f ms\n", "plain whole-file read", plainReadTime * 1e3);
    report("chtenieBazy", readTime, plainReadTime, 3);

    // The baseline writes a separate file, plain.dbf, so osnova.dbf is rewritten only by
    // sohranenieBazy.
    double plainWriteTime = medianSeconds([&] { plainWrite(folder + "plain.dbf", bytes); });
    double writeTime =
        medianSeconds([&] { tables::sohranenieBazy(path, baza, dannye, baza.kolZapisej); });
    std::printf("%-28s %8.2f ms\n", "plain whole-file write", plainWriteTime * 1e3);
    report("sohranenieBazy", writeTime, plainWriteTime, 3);

    int kod = tables::nomerPolja(baza, "KOD");
    tables::TIndex indeks;
    // The select works on the in-memory baza and dannye, not on the file. It runs 21 times and
    // reuses one `indeks`.
    double selectTime = medianSeconds(
        [&] { sink += tables::otborChisloIndeks(baza, dannye, kod, "7777", indeks).size(); }, 21);
    // For example, 100,000 records in 4 ms make 25 M records/s, which meets the 20 M goal.
    double perSecond = kRecords / selectTime;
    std::printf("%-28s %8.2f ms   %5.2f x plain read   %.1f M records/s   (goal >= 20 M: %s)\n",
                "otborChisloIndeks", selectTime * 1e3, selectTime / plainReadTime, perSecond / 1e6,
                perSecond >= 20e6 ? "met" : "NOT MET");
    // KOD holds each record's number, so record 7777 is the one whose KOD is 7777. The check
    // requires exactly two entries, the second being 7777.
    bool selectedRight = indeks.size() == 2 && indeks[1] == 7777;
    if (!selectedRight)
        std::printf("unexpected selection result\n");

    std::filesystem::remove_all(folder);
    // The temporary folder is removed before returning. The exit code is 1 when sink stayed zero
    // or the selection was wrong.
    return sink == 0 || !selectedRight;  // sink keeps the measured work from being optimised away
}
