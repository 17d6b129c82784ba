// Zentaf run as a process from a scratch program folder holding a copy of the built program.
#include "platform/os/codepage.h"
#include "platform/os/dates.h"
#include "platform/os/files.h"
#include "tables/dbf.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/table_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// exitCode stays -1 when the child did not exit normally, for example when a signal stopped it.
struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

// The field layout writeTable takes: each name followed by %C and its width in parentheses. FAIL
// is the third of four fields and 100 wide, which the second test checks as field number 3.
const char* const kPechatFields = "N%C(3)SHABLON%C(30)FAIL%C(100)X%C(8)";
// Three template records. The second holds a path that is not a Windows one, the third an empty
// path, and X differs in length on each row.
const std::vector<std::vector<std::string>> kPechatRows = {
    {"1", "Трудовой договор", "C:\\K\\Shablony\\TD.rtf", "а"},
    {"2", "Договор о материальной ответственности", "старый путь", "бб"},
    {"3", "Личная карточка", "", "ввв"},
};

class Zentaf : public ::testing::Test {
protected:
    // root is joined to names by plain concatenation, so the paths built here need scratch.path()
    // to end in a separator.
    TempFolder scratch;
    const std::string root = scratch.path();

    // A program folder under the scratch folder with a copy of zentaf in it.
    std::string install(const std::string& name = "k")
    {
        // P ends in "/". copy_file fails when the target exists, so each folder name can be
        // installed once per test.
        std::string P = root + name + "/";
        fs::create_directory(P);
        fs::copy_file(ZENTAF_PATH, P + "zentaf");
        return P;
    }

    // Runs the copied program in a child process and collects its exit code and both output
    // streams.
    Outcome run(const std::string& P)
    {
        const std::string outPath = root + "stdout", errPath = root + "stderr";
        const std::string program = P + "zentaf";
        pid_t pid = fork();
        if (pid == 0) {
            // O_TRUNC clears the output of any earlier run before this one writes.
            int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::chdir(root.c_str());  // the program must work on its own folder, not this one
            // The child runs with no arguments, so the program has only its own location to find
            // its folder.
            char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
            ::execv(program.c_str(), argv);
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        Outcome result;
        // WEXITSTATUS is read only when the child exited normally; otherwise the -1 stands.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = os::readWholeFile(outPath);
        result.err = os::readWholeFile(errPath);
        return result;
    }
};

std::string bytesOf(const std::string& path)
{
    return os::readWholeFile(path);
}

// The old config.ini is longer than the new one, with 500 trailing bytes, so any leftover tail
// would show in the byte comparison. Success also means empty stdout and stderr.
TEST_F(Zentaf, WritesConfigIniByteForByteReplacingTheOldOne)
{
    const std::string P = install("Кадры");
    std::ofstream(P + "config.ini", std::ios::binary)
        << "[PUT]\r\nD:\\old\\Osnova.dbf\r\n[INTERFACE]\r\n1\r\n[VID]\r\n11\r\n"
        << std::string(500, 'x');
    writeTable(P + "Pechat", kPechatFields, kPechatRows);

    Outcome r = run(P);

    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
    const std::string P1251 = root + "\xCA\xE0\xE4\xF0\xFB/";  // "Кадры" in Windows-1251
    // Each path is the folder in Windows-1251 bytes plus a fixed subfolder, lines end in CRLF, and
    // [PANEL_PROSM] is 0.
    EXPECT_EQ(bytesOf(P + "config.ini"), "[PUT]\r\n" + P1251
                                             + "Bazy/Osnova.dbf\r\n"
                                               "[DOK]\r\n"
                                             + P1251
                                             + "Shablony/\r\n"
                                               "[VYVOD]\r\n"
                                             + P1251
                                             + "Vyhod/\r\n"
                                               "[PANEL_PROSM]\r\n0\r\n");
}

// A fourth record with the user's own path shows that only the first three records get new FAIL
// values.
TEST_F(Zentaf, StoresTheThreeTemplatePathsAndKeepsEverythingElse)
{
    const std::string P = install();
    std::vector<std::vector<std::string>> rows = kPechatRows;
    rows.push_back({"4", "Свой шаблон", "/home/u/свой.rtf", "г"});
    writeTable(P + "Pechat", kPechatFields, rows);
    const std::string before = bytesOf(P + "Pechat");

    // The dates taken before and after the run both count, so the check holds even when the run
    // crosses midnight.
    os::Date dayBefore = os::today();
    Outcome r = run(P);
    os::Date dayAfter = os::today();

    ASSERT_EQ(r.exitCode, 0) << r.err;
    tables::TBaza baza;
    std::string dannye;
    tables::chtenieBazy(P + "Pechat", baza, dannye);
    const int fail = tables::nomerPolja(baza, "FAIL");
    ASSERT_EQ(fail, 3);
    EXPECT_EQ(tables::znacheniePolja(baza, dannye, 1, fail), P + "Shablony/TD.rtf");
    EXPECT_EQ(tables::znacheniePolja(baza, dannye, 2, fail), P + "Shablony/DS.rtf");
    EXPECT_EQ(tables::znacheniePolja(baza, dannye, 3, fail), P + "Shablony/т-2.rtf");
    EXPECT_EQ(tables::znacheniePolja(baza, dannye, 4, fail), "/home/u/свой.rtf");

    // The header states the table's own four records; only the date bytes 1-3 differ.
    const std::string after = bytesOf(P + "Pechat");
    // The file keeps its size, the record count stays 4, and the header differs from the old one
    // only in bytes 1 to 3.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(baza.kolZapisej, 4);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after.substr(4, baza.dlinaZagolovka - 4), before.substr(4, baza.dlinaZagolovka - 4));
    // The three date bytes are the year minus 1900, then the month and the day, the last-update
    // date the header keeps.
    auto dateBytes = [](const os::Date& d) {
        return std::string{static_cast<char>(d.year - 1900), static_cast<char>(d.month),
                           static_cast<char>(d.day)};
    };
    std::string written = after.substr(1, 3);
    EXPECT_TRUE(written == dateBytes(dayBefore) || written == dateBytes(dayAfter));

    // Every byte of the records outside FAIL is as it was.
    const size_t L = baza.dlinaZapisi, from = baza.nachaloPolja[fail];
    const size_t to = from + baza.dlinaPolja[fail];
    for (size_t i = 0; i < dannye.size(); ++i) {
        size_t inRecord = i % L;
        bool inFail = i < 3 * L && inRecord >= from && inRecord < to;
        if (!inFail) {
            const size_t at = baza.dlinaZagolovka + i;
            ASSERT_EQ(after[at], before[at]) << "record area byte " << i;
        }
    }
}

// The only field holding "FAIL" is PUTFAIL, the third one. The rows fill only N, and the third
// record still gets its template path.
TEST_F(Zentaf, FindsFailByPartOfTheStoredName)
{
    const std::string P = install();
    writeTable(P + "Pechat", "N%C(3)SHABLON%C(30)PUTFAIL%C(100)", {{"1"}, {"2"}, {"3"}});

    Outcome r = run(P);

    ASSERT_EQ(r.exitCode, 0) << r.err;
    tables::TBaza baza;
    std::string dannye;
    tables::chtenieBazy(P + "Pechat", baza, dannye);
    EXPECT_EQ(tables::znacheniePolja(baza, dannye, 3, 3), P + "Shablony/т-2.rtf");
}

TEST_F(Zentaf, CutsAPathLongerThanFailByCharactersAndSaysSo)
{
    const std::string P = install();
    // Room for P and 12 more characters: "Shablony/т-2" fits only when "т" takes one byte.
    const std::string fields = "N%C(3)SHABLON%C(30)FAIL%C(" + std::to_string(P.size() + 12) + ")";
    writeTable(P + "Pechat", fields, {{"1"}, {"2"}, {"3"}});

    Outcome r = run(P);

    // A cut path ends with exit code 2, and stderr names the full path that did not fit.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("обрезанным"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(P + "Shablony/т-2.rtf"), std::string::npos) << r.err;
    tables::TBaza baza;
    std::string dannye;
    tables::chtenieBazy(P + "Pechat", baza, dannye);
    EXPECT_EQ(tables::znacheniePolja(baza, dannye, 1, 3), P + "Shablony/TD.");
    EXPECT_EQ(tables::znacheniePolja(baza, dannye, 3, 3), P + "Shablony/т-2");
}

// With no Pechat, the program creates an empty file, fails, and still writes config.ini first.
// Only the first line of stderr is compared.
TEST_F(Zentaf, CreatesAMissingPechatEmptyAndEndsWithAnError)
{
    const std::string P = install();

    Outcome r = run(P);

    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "Не найден файл Pechat, сейчас он будет создан");
    ASSERT_TRUE(fs::exists(P + "Pechat"));
    EXPECT_EQ(fs::file_size(P + "Pechat"), 0u);
    EXPECT_TRUE(fs::exists(P + "config.ini"));
}

// One way Pechat must stay byte for byte as it was: a table with the first records of kPechatRows,
// or raw bytes when fields is null.
struct Untouched {
    const char* what;
    const char* fields;  // nullptr: the bytes below are the whole file
    int records;
    int statedRecords;  // the count written in the header
    std::string bytes;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const Untouched& c)
{
    return out << c.what;
}

class ZentafLeavesPechat : public Zentaf, public ::testing::WithParamInterface<Untouched> {};

TEST_P(ZentafLeavesPechat, UntouchedWithAMessageAndAnError)
{
    const Untouched& c = GetParam();
    const std::string P = install();
    if (c.fields) {
        std::vector<std::vector<std::string>> rows(kPechatRows.begin(),
                                                   kPechatRows.begin() + c.records);
        writeTable(P + "Pechat", c.fields, rows);
        tables::TBaza baza;
        std::string dannye;
        tables::chtenieBazy(P + "Pechat", baza, dannye);
        // Saves the table again with statedRecords in the header, so the stated count can differ
        // from the records held, as in the three-stated, two-held case.
        tables::sohranenieBazy(P + "Pechat", baza, dannye, c.statedRecords);
    } else {
        std::ofstream(P + "Pechat", std::ios::binary) << c.bytes;
    }
    const std::string before = bytesOf(P + "Pechat");

    Outcome r = run(P);

    // Each refused Pechat ends with exit code 1, and stderr holds the case's message.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(bytesOf(P + "Pechat"), before);
    EXPECT_TRUE(fs::exists(P + "config.ini"));  // written before Pechat is touched
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZentafLeavesPechat,
    ::testing::Values(
        Untouched{"two records", kPechatFields, 2, 2, "", "записей: 2"},
        Untouched{"no records", kPechatFields, 0, 0, "", "записей: 0"},
        Untouched{"three records stated, two held", kPechatFields, 2, 3, "", "записей: 2"},
        Untouched{"no FAIL field", "N%C(3)SHABLON%C(30)PUT%C(100)X%C(8)", 3, 3, "",
                  "нет поля FAIL"},
        Untouched{"an empty file", nullptr, 0, 0, "", "нет поля FAIL"},
        Untouched{"a damaged file", nullptr, 0, 0, "\x03\x00\x00\x00garbage"s, "Pechat"}));

// A program folder name the program must refuse before it writes anything.
struct BadFolder {
    const char* name;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const BadFolder& c)
{
    return out << c.message;
}

class ZentafRefusesFolder : public Zentaf, public ::testing::WithParamInterface<BadFolder> {};

TEST_P(ZentafRefusesFolder, WritingNothing)
{
    const std::string P = install(GetParam().name);
    writeTable(P + "Pechat", kPechatFields, kPechatRows);
    const std::string before = bytesOf(P + "Pechat");

    Outcome r = run(P);

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    // Neither ESC nor CR may appear in stderr, so the refused name is not echoed raw.
    EXPECT_EQ(r.err.find_first_of("\x1B\r"), std::string::npos) << "control characters echoed";
    // Nothing is written: there is no config.ini and Pechat is unchanged.
    EXPECT_FALSE(fs::exists(P + "config.ini"));
    EXPECT_EQ(bytesOf(P + "Pechat"), before);
}

// Two names carry control characters, and two carry characters that have no Windows-1251 byte.
INSTANTIATE_TEST_SUITE_P(Names, ZentafRefusesFolder,
                         ::testing::Values(BadFolder{"two\r\n[INTERFACE]\r\n1",
                                                     "управляющий символ"},
                                           BadFolder{"esc\x1B[31m", "управляющий символ"},
                                           BadFolder{"日本", "Windows-1251"},
                                           BadFolder{"caf\xC3\xA9\xE2\x82\xAC",
                                                     "Windows-1251"}));  // "é" has no byte in it

}  // namespace
