/*
 * Checks the file layer. It covers names resolved without regard to case, whole and split reads,
 * atomic writes through a dot-named temporary file that is renamed over the target, replacements
 * prepared now and committed later, and sets of replacements across folders guarded by journals.
 * It also checks that entries which are not ordinary files are refused. Most tests work in their
 * own TempFolder and use temporaries() to show that no temporary file or journal is left behind.
 * The set tests fork a child that stops after a chosen number of renames, then call
 * finishInterruptedReplacements as the next start would.
 */
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "platform/os/textfile.h"

#include "tests/support/rename_hook.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/unprivileged_user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string_view>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh scratch folder. root ends with a slash, since file names are appended
// straight onto it.
class Folder : public ::testing::Test {
protected:
    TempFolder scratch;
    const std::string root = scratch.path();
    void put(const std::string& name, const std::string& bytes)
    {
        // The temporary stream is closed at the end of the statement, so the bytes are on disk
        // before the next line runs.
        std::ofstream(root + name, std::ios::binary) << bytes;
    }
};

TEST_F(Folder, ResolverFindsAnEntryThatDiffersOnlyInCase)
{
    put("passport.dbf", "x");
    put("т-1.RTF", "y");
    EXPECT_EQ(os::resolveFileName(root + "Passport.dbf"), root + "passport.dbf");
    EXPECT_EQ(os::resolveFileName(root + "Т-1.rtf"), root + "т-1.RTF");
    // A name that matches no entry comes back unchanged, so a new file can be created under it.
    EXPECT_EQ(os::resolveFileName(root + "new.dbf"), root + "new.dbf");
    put("Passport.dbf", "z");  // the exact spelling wins when both exist
    EXPECT_EQ(os::resolveFileName(root + "Passport.dbf"), root + "Passport.dbf");
}

TEST_F(Folder, ResolverPicksTheSameEntryWhenSeveralDifferOnlyInCase)
{
    // Of several matching entries the first in byte order is taken, whatever the order in which
    // the folder lists them, so that reads and writes keep to one file while others are replaced.
    struct Case {
        std::vector<std::string> entries;
        const char* asked;  // a spelling that no entry has
    } cases[] = {
        {{"trud.dbf", "TRUD.DBF", "Trud.dbf"}, "tRUD.dbf"},
        {{"obraz.dbf", "OBRAZ.DBF", "Obraz.DBF", "oBRAZ.dbf"}, "obraz.DBF"},
        {{"zhurdok.dbf", "ZhurDok.dbf", "ZHURDOK.dbf"}, "Zhurdok.dbf"},
        {{"пропуск.dbf", "ПРОПУСК.dbf", "Пропуск.dbf"}, "пропуск.DBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        for (const std::string& name : c.entries)
            put(name, name);
        // std::string compares bytes, so for the first case "TRUD.DBF" is expected: 'T' sorts
        // before 't', and then 'R' sorts before 'r'.
        const std::string first = *std::min_element(c.entries.begin(), c.entries.end());
        for (const std::string& name : c.entries) {
            EXPECT_EQ(os::resolveFileName(root + c.asked), root + first);
            // Each entry in turn is replaced by a new file, which changes the order in which the
            // folder lists its entries. Getting the same answer every round shows that the choice
            // does not follow the listing order.
            os::writeFileAtomically(root + name, "again");  // replaced, so listed anew
        }
    }
}

TEST_F(Folder, WritingUnderAnotherCaseReplacesTheOneFile)
{
    put("trud.dbf", "old");
    os::writeFileAtomically(root + "Trud.dbf", "new");
    EXPECT_EQ(os::readWholeFile(root + "trud.dbf"), "new");
    int files = 0;
    for (auto& entry : fs::directory_iterator(root)) {
        (void)entry;
        ++files;
    }
    // A single entry shows that the write under "Trud.dbf" went to the existing "trud.dbf" and did
    // not add a second file.
    EXPECT_EQ(files, 1);
}

TEST_F(Folder, AtomicWriteKeepsPermissionsAndLeavesNoTemporaryFile)
{
    put("Stolb", "old");
    ::chmod((root + "Stolb").c_str(), 0600);
    os::writeFileAtomically(root + "Stolb", std::string("a\0b", 3));
    EXPECT_EQ(os::readWholeFile(root + "Stolb"), std::string("a\0b", 3));
    struct stat st;
    ASSERT_EQ(::stat((root + "Stolb").c_str(), &st), 0);
    // The replacement keeps the old file's 0600 permissions instead of taking new ones.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(os::listFolder(root).size(), 1u);

    // A new file gets the permissions of any file this process creates, not the temporary's.
    mode_t mask = ::umask(022);
    // With umask 022 the expected 0644 is the usual 0666 with the mask's 022 taken away.
    os::writeFileAtomically(root + "Konstanty", "new");
    ::umask(mask);
    ASSERT_EQ(::stat((root + "Konstanty").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(Folder, FailedWriteRaisesAndLeavesTheOldFile)
{
    put("config.ini", "keep");
    // A target whose folder is a file cannot be written, even by root.
    EXPECT_THROW(os::writeFileAtomically(root + "config.ini/inner", "x"), os::IoError);
    EXPECT_EQ(os::readWholeFile(root + "config.ini"), "keep");
    // A target that is a folder cannot be replaced by a file.
    fs::create_directory(root + "Bazy");
    EXPECT_THROW(os::writeFileAtomically(root + "Bazy", "x"), os::IoError);
    EXPECT_TRUE(os::folderExists(root + "Bazy"));
    EXPECT_EQ(os::listFolder(root).size(), 1u);  // no temporary file is left behind
    try {
        os::writeFileAtomically(root + "Bazy", "x");
        FAIL() << "no error";
    } catch (const os::IoError& e) {
        // The message must name the path that was asked for; anything after it is not checked.
        EXPECT_NE(std::string(e.what()).find("Не удалось записать файл " + root + "Bazy"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(Folder, MissingFileRaisesAnErrorNamingIt)
{
    try {
        os::readWholeFile(root + "trud.dbf");
        FAIL() << "no error";
    } catch (const os::FileOpenError& e) {
        EXPECT_NE(std::string(e.what()).find(root + "trud.dbf"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("нет такого файла"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(os::fileExists(root + "trud.dbf"));
    // Deleting a file that does not exist is not an error.
    EXPECT_NO_THROW(os::deleteFile(root + "trud.dbf"));
}

TEST_F(Folder, ASplitReadGivesTheHeadAndTheRestWithRoomToGrow)
{
    std::string big(200000, ' ');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('a' + i % 26);
    const struct {
        const char* imja;
        std::string bytes;
        size_t head;  // what headLength answers
        size_t expectedHead;
    } cases[] = {
        {"empty", "", 0, 0},
        {"small", "headrest..", 4, 4},
        {"no rest", "headrest..", 10, 10},
        {"head longer than the file", "headrest..", 100, 10},
        {"large", big, 1000, 1000},
        {"head beyond the first bytes shown", big, 70000, os::kSplitProbe},
    };
    for (const auto& c : cases) {
        put("t.bin", c.bytes);
        size_t shown = 0;
        os::FileIdentity identity{};
        // The name is asked as "T.BIN" while the file on disk is "t.bin", so the split read also
        // resolves case. The callback sees the file's first bytes and answers how many of them
        // form the head.
        const os::SplitContent split = os::readWholeFileSplit(
            root + "T.BIN",
            [&](std::string_view start) {
                shown = start.size();
                return c.head;
            },
            &identity);
        // The callback sees at most kSplitProbe bytes; a file shorter than that is shown whole.
        EXPECT_EQ(shown, std::min(c.bytes.size(), os::kSplitProbe)) << c.imja;
        // A head longer than what exists is cut short: 100 asked of a 10-byte file gives the 10
        // bytes, and 70000 asked gives only the kSplitProbe bytes that were shown.
        EXPECT_EQ(split.head, c.bytes.substr(0, c.expectedHead)) << c.imja;
        EXPECT_EQ(split.rest, c.bytes.substr(c.expectedHead)) << c.imja;
        // The rest keeps room to grow by an eighth. For the "large" case the rest is 199000 bytes,
        // so its capacity must be at least 199000 + 24875 = 223875.
        EXPECT_GE(split.rest.capacity(), split.rest.size() + split.rest.size() / 8) << c.imja;
        EXPECT_EQ(identity.size, static_cast<off_t>(c.bytes.size())) << c.imja;
    }
    // Refused as the whole read refuses: a folder is not read.
    fs::create_directory(root + "d");
    EXPECT_THROW(os::readWholeFileSplit(root + "d", [](std::string_view) { return size_t{0}; }),
                 os::FileOpenError);
}

TEST_F(Folder, FilesOfAnySizeAroundTheLargePagesAreReadWholeAndInOrder)
{
    // Bytes that do not repeat with any short period, so that a piece read to the wrong place
    // or twice shows.
    auto bytesOf = [](size_t size) {
        std::string bytes(size, '\0');
        // Each byte is the top eight bits of a 32-bit state stirred by three shift-and-xor steps.
        uint32_t x = 2463534242u;
        for (char& c : bytes) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<char>(x >> 24);
        }
        return bytes;
    };
    constexpr size_t kMb = 1024 * 1024;
    // The sizes fall just below, on, and just above the 1 MiB and 2 MiB marks, plus one odd size,
    // so every way a read can end near those marks is tried.
    for (size_t size : {kMb - 1, kMb, 2 * kMb - 64, 2 * kMb, 2 * kMb + 1, 5 * kMb + 12345}) {
        const std::string bytes = bytesOf(size);
        put("t.bin", bytes);
        EXPECT_EQ(os::readWholeFile(root + "t.bin"), bytes) << size;
        // A head of 4099 bytes does not end on a 4096-byte boundary, so the rest starts partway
        // into a block.
        for (size_t head : {size_t{0}, size_t{4096 + 3}}) {
            const os::SplitContent split =
                os::readWholeFileSplit(root + "t.bin", [&](std::string_view) { return head; });
            EXPECT_EQ(split.head, bytes.substr(0, head)) << size;
            // EXPECT_TRUE keeps a failure from printing two multi-megabyte strings.
            EXPECT_TRUE(split.rest == std::string_view(bytes).substr(head)) << size << " " << head;
            EXPECT_GE(split.rest.capacity(), split.rest.size() + split.rest.size() / 8) << size;
        }
    }
}

TEST_F(Folder, DeleteFindsTheFileWithoutRegardToCase)
{
    put("Zentaf", "x");
    EXPECT_TRUE(os::fileExists(root + "zentaf"));
    os::deleteFile(root + "zentaf");
    EXPECT_FALSE(os::fileExists(root + "Zentaf"));
}

TEST_F(Folder, TextLinesAreWindows1251WithCrLfAndReadWithEitherLineEnd)
{
    os::writeTextLines(root + "config.ini", {"[PUT]", "/дом/Bazy/Osnova.dbf", ""});
    // Every line gets CRLF, an empty last line included. Text is written in Windows-1251, so the
    // Cyrillic folder name takes one byte per letter.
    EXPECT_EQ(os::readWholeFile(root + "config.ini"),
              "[PUT]\r\n/\xE4\xEE\xEC/Bazy/Osnova.dbf\r\n\r\n");
    // The trailing CRLF does not start a fourth, empty line, so three lines come back.
    EXPECT_EQ(os::readTextLines(root + "config.ini"),
              (std::vector<std::string>{"[PUT]", "/дом/Bazy/Osnova.dbf", ""}));

    put("lf.ini", "[DOK]\n/a/ \nlast");
    EXPECT_EQ(os::readTextLines(root + "lf.ini"),
              (std::vector<std::string>{"[DOK]", "/a/ ", "last"}));
    put("cr.ini", "a\r\r\nb\r");  // only one CR before LF is a line end
    EXPECT_EQ(os::readTextLines(root + "cr.ini"), (std::vector<std::string>{"a\r", "b\r"}));
    put("empty.ini", "");
    // An empty file gives no lines at all, not one empty line.
    EXPECT_TRUE(os::readTextLines(root + "empty.ini").empty());
}

TEST(Paths, FolderAndNameParts)
{
    struct Case {
        const char* path;
        const char* folder;  // with its trailing "/"
        const char* name;
    } cases[] = {
        {"/home/k/Bazy/Osnova.dbf", "/home/k/Bazy/", "Osnova.dbf"},
        {"Osnova.dbf", "", "Osnova.dbf"},
        {"Bazy/Osnova.dbf", "Bazy/", "Osnova.dbf"},
        {"/Osnova.dbf", "/", "Osnova.dbf"},
        {"/home/k/Vyhod/", "/home/k/Vyhod/", ""},
        {"/", "/", ""},
        {"", "", ""},
        {"a//b", "a//", "b"},
        {"/дом/т-1.RTF", "/дом/", "т-1.RTF"},
        {"../Bazy", "../", "Bazy"},
    };
    // The folder part runs up to and including the last slash, and the name part is what follows
    // it. "a//b" therefore gives "a//" and "b", and a path ending in a slash has no name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(os::folderOf(c.path), c.folder);
        EXPECT_EQ(os::fileNameOf(c.path), c.name);
    }
    // programFolder must be an existing folder whose path ends in a slash, like folderOf's
    // results.
    std::string program = os::programFolder();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.back(), '/');
    EXPECT_TRUE(os::folderExists(program));
}

}  // namespace

namespace {

TEST(AtomicWrite, AFileTheUserMayNotWriteIsRefusedAndStaysAsItWas)
{
    // Run as a user who is not root: root may write any file.
    UnprivilegedUser user;
    TempFolder scratch;
    // The user owns the folder so it may create the write's temporary file there; only the file's
    // own mode then decides the outcome.
    user.own(scratch.path());
    struct Case {
        mode_t mode;
        bool written;
    } cases[] = {{0444, false}, {0400, false}, {0555, false},
                 {0644, true},  {0600, true},  {0664, true}};
    for (const Case& c : cases) {
        const std::string path = scratch / ("t" + std::to_string(c.mode) + ".dbf");
        SCOPED_TRACE(path);
        os::writeFileAtomically(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        // The file is given to the user as well, so its mode bits apply to that user as owner.
        user.own(path);
        // user.run carries the error text back from the write made as that user; an empty string
        // means the write succeeded.
        std::string error = user.run([&] {
            try {
                os::writeFileAtomically(path, "new");
                return std::string();
            } catch (const os::IoError& e) {
                return std::string(e.what());
            }
        });
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The mode stays as it was set in every case: when the write succeeds, the replacement
        // takes the old file's permissions.
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        if (c.written) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(os::readWholeFile(path), "new");
        } else {
            EXPECT_NE(error.find("Не удалось записать файл " + path + ": "), std::string::npos)
                << error;
            EXPECT_EQ(os::readWholeFile(path), "old");
        }
    }
    // One file per case, so no temporary file was left by the refused writes.
    EXPECT_EQ(os::listFolder(scratch.path()).size(), std::size(cases));  // no temporary left
}

TEST(AtomicWrite, TheReplacementKeepsTheOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file another owner to replace; the tests run as uid "
                     << ::geteuid();
    TempFolder scratch;
    const std::string path = scratch / "Osnova.dbf";
    os::writeFileAtomically(path, "old");
    // The file is given another owner and group, and the replacement that root writes must carry
    // them over.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    os::writeFileAtomically(path, "new");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(os::readWholeFile(path), "new");
}

TEST(AtomicWrite, ReplacesTheFileALinkPointsToAndKeepsTheLink)
{
    TempFolder scratch;
    const std::string real = scratch / "real.dbf";
    const std::string link = scratch / "Osnova.dbf";
    os::writeFileAtomically(real, "old");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    // Writing through the link changes the file it leads to; the link itself stays a link.
    os::writeFileAtomically(link, "new");
    struct stat st;
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(os::readWholeFile(real), "new");
}

}  // namespace

namespace {

TEST(AtomicWrite, AskedToReplaceALinkPutsTheFileInItsPlaceAndLeavesWhatItPointedTo)
{
    struct Case {
        const char* what;
        bool pointsToAFile;
    };
    // Each case makes fresh folders, so the dangling case never sees the file the first case
    // wrote.
    for (const Case& c : {Case{"a link to a file", true}, Case{"a dangling link", false}}) {
        SCOPED_TRACE(c.what);
        TempFolder scratch;
        TempFolder elsewhere;
        const std::string pointed = elsewhere / "secret.txt";
        if (c.pointsToAFile) {
            os::writeFileAtomically(pointed, "keep me");
            ASSERT_EQ(::chmod(pointed.c_str(), 0600), 0);
        }
        const std::string link = scratch / "Ivanov.doc";
        ASSERT_EQ(::symlink(pointed.c_str(), link.c_str()), 0);

        // Under umask 022 the new file gets 0644, which differs from the 0600 of the file the link
        // pointed to. That difference shows nothing was taken from it.
        mode_t mask = ::umask(022);
        os::writeFileAtomically(link, "document", os::LinkAtTarget::Replace);
        ::umask(mask);

        struct stat st;
        ASSERT_EQ(::lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0644u)
            << "no permissions taken from what the link pointed to";
        EXPECT_EQ(os::readWholeFile(link), "document");
        if (c.pointsToAFile)
            EXPECT_EQ(os::readWholeFile(pointed), "keep me");
        else
            EXPECT_FALSE(fs::exists(pointed));
    }
}

}  // namespace

namespace {

TEST(AtomicWrite, TemporaryFilesOfKilledWritesAreRemovedByTheNextWrite)
{
    TempFolder scratch;
    auto put = [&](const std::string& name, int secondsOld) {
        std::ofstream(scratch / name, std::ios::binary) << "left";
        timespec times[2];
        ::clock_gettime(CLOCK_REALTIME, &times[0]);
        // The access and modification times are both set secondsOld into the past.
        times[0].tv_sec -= secondsOld;
        times[1] = times[0];
        ASSERT_EQ(::utimensat(AT_FDCWD, (scratch / name).c_str(), times, 0), 0);
    };
    put(".trud.dbf.saving-a1B2c3", 5);     // a killed write of another table
    put(".Osnova.dbf.saving-Zz9yx0", 60);  // and of this one
    put(".semja.dbf.saving-q1w2e3", 0);    // a write that may be under way
    put(".profile.saving-x", 60);          // not a name the writes give
    put("notes.saving-abcdef", 60);
    put("Stolb", 60);
    os::writeFileAtomically(scratch / "Osnova.dbf", "new");
    std::vector<std::string> names = os::listFolder(scratch.path());
    std::sort(names.begin(), names.end());
    // The expected list shows the rules: a leftover five seconds old is removed even when it
    // belongs to another table, while one just made is kept. Names outside the writes' dot pattern
    // are never touched, however old.
    EXPECT_EQ(names, (std::vector<std::string>{".profile.saving-x", ".semja.dbf.saving-q1w2e3",
                                               "Osnova.dbf", "Stolb", "notes.saving-abcdef"}));
}

TEST(AtomicWrite, ATemporaryFileHeldByAWriterIsLeftAlone)
{
    TempFolder scratch;
    const std::string held = scratch / ".trud.dbf.saving-a1B2c3";
    std::ofstream(held, std::ios::binary) << "being written";
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    // Dated a minute back, the file is old enough to be removed, so only the lock on it can keep
    // it.
    times[0].tv_sec -= 60;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, held.c_str(), times, 0), 0);
    int fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // While another descriptor holds an exclusive flock on the temporary file, the write leaves it
    // in place.
    os::writeFileAtomically(scratch / "trud.dbf", "new");
    EXPECT_TRUE(os::fileExists(held));
    ::close(fd);
    // Once the lock is released, the next write in the folder removes the file.
    os::writeFileAtomically(scratch / "trud.dbf", "again");
    EXPECT_FALSE(os::fileExists(held));
}

}  // namespace

namespace {

// The names of the folder's temporary files (those a write gives, starting with a dot).
std::vector<std::string> temporaries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::string& name : os::listFolder(folder))
        if (name.front() == '.')
            names.push_back(name);
    return names;
}

// A PreparedReplacement writes its temporary file when constructed and renames it over the target
// only at commit. Dropped without a commit, it removes the temporary file and leaves the target
// untouched.
TEST(PreparedReplacement, TheTargetChangesOnlyAtTheCommitAndAReplacementDroppedLeavesNothing)
{
    TempFolder scratch;
    const std::string trud = scratch / "trud.dbf", osnova = scratch / "Osnova.dbf";
    os::writeFileAtomically(trud, "old trud");
    os::writeFileAtomically(osnova, "old osnova");
    ASSERT_EQ(::chmod(trud.c_str(), 0640), 0);
    {
        os::PreparedReplacement first(trud, "new trud");
        // Preparing a second file in the folder leaves the first's temporary file alone, even
        // when it is dated back, as the first's writer still holds it.
        timespec times[2];
        ::clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec -= 60;
        times[1] = times[0];
        for (const std::string& name : temporaries(scratch.path()))
            ASSERT_EQ(::utimensat(AT_FDCWD, (scratch / name).c_str(), times, 0), 0);
        os::PreparedReplacement second(osnova, "new osnova");
        EXPECT_EQ(temporaries(scratch.path()).size(), 2u);
        EXPECT_EQ(os::readWholeFile(trud), "old trud");
        EXPECT_EQ(os::readWholeFile(osnova), "old osnova");

        first.commit();
        EXPECT_EQ(os::readWholeFile(trud), "new trud");
        EXPECT_EQ(os::readWholeFile(osnova), "old osnova");
        struct stat st;
        ASSERT_EQ(::stat(trud.c_str(), &st), 0);
        // The committed file keeps the 0640 mode the target had.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        // The commit used up the first temporary file; only the second's remains.
        EXPECT_EQ(temporaries(scratch.path()).size(), 1u);
        // second is dropped uncommitted.
    }
    EXPECT_EQ(os::readWholeFile(osnova), "old osnova");
    // The uncommitted second replacement removed its temporary file when it went out of scope.
    EXPECT_EQ(temporaries(scratch.path()), std::vector<std::string>{});
}

TEST(PreparedReplacement, ACommitThatCannotRenameRaisesAndLeavesNoTemporary)
{
    TempFolder scratch;
    const std::string target = scratch / "semja.dbf";
    os::writeFileAtomically(target, "old");
    os::PreparedReplacement prepared(target, "new");
    // A folder with an entry now stands in the file's place: nothing can be renamed over it.
    fs::remove(target);
    fs::create_directory(target);
    std::ofstream(target + "/inner") << "x";
    try {
        prepared.commit();
        ADD_FAILURE() << "the rename over a folder must fail";
    } catch (const os::IoError& e) {
        EXPECT_NE(std::string(e.what()).find("Не удалось записать файл " + target),
                  std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(os::folderExists(target));
    // Even though the commit failed, the temporary file is gone.
    EXPECT_EQ(temporaries(scratch.path()), std::vector<std::string>{});
}

TEST(AtomicWrite, BytesHandedInPiecesAreWrittenInOrderAndAFailedProducerLeavesTheOldFile)
{
    TempFolder scratch;
    const std::string path = scratch / "Perechen.doc";
    os::writeFileAtomically(path, "old");
    const std::string large(300000, 'x');
    os::writeFileAtomically(path, [&](const os::ByteSink& sink) {
        sink("{\\rtf1 ");
        sink(large);
        // An empty piece adds nothing, and a piece holding a zero byte is written whole.
        sink("");
        sink(std::string_view("a\0b", 3));
        sink("}");
    });
    const std::string written = "{\\rtf1 " + large + std::string("a\0b", 3) + "}";
    EXPECT_EQ(os::readWholeFile(path), written);

    // A producer that fails after some pieces, with the layer's error or any other, leaves the
    // file as it was and no temporary file; its error reaches the caller unchanged.
    EXPECT_THROW(os::writeFileAtomically(path,
                                         [&](const os::ByteSink& sink) {
                                             sink(large);
                                             throw os::IoError("документ слишком велик");
                                         }),
                 os::IoError);
    // A PreparedReplacement runs its producer in its constructor, so the producer's exception
    // comes out of the constructor and the object is never made.
    EXPECT_THROW(os::PreparedReplacement(path,
                                         [&](const os::ByteSink& sink) {
                                             sink(large);
                                             throw std::length_error("no room");
                                         }),
                 std::length_error);
    EXPECT_EQ(os::readWholeFile(path), written);
    EXPECT_TRUE(temporaries(scratch.path()).empty());
}

TEST(PreparedReplacement, AFolderAtTheTargetIsRefusedBeforeAnythingIsWritten)
{
    TempFolder scratch;
    fs::create_directory(scratch / "Voen.dbf");
    // The folder is detected before any temporary file is created, so none has to be cleaned up.
    EXPECT_THROW(os::PreparedReplacement(scratch / "Voen.dbf", "x"), os::IoError);
    EXPECT_EQ(temporaries(scratch.path()), std::vector<std::string>{});
    EXPECT_TRUE(os::folderExists(scratch / "Voen.dbf"));
}

}  // namespace

namespace {

TEST(PreparedReplacement, AFileGivenInPiecesHoldsThemOneAfterAnother)
{
    TempFolder scratch;
    const std::string target = scratch / "trud.dbf";
    os::writeFileAtomically(target, "old");
    // A body larger than one write call may take at once on some systems, and empty pieces
    // before, between and after.
    const std::string body(3 << 20, 'x');
    const std::string header = "header\r\n";
    // The first case gives no pieces at all, and so an empty file.
    const std::vector<std::vector<std::string_view>> cases = {
        {}, {"", ""}, {header, ""}, {"", body}, {header, body}, {"a", "", "bc", "d"},
    };
    for (const std::vector<std::string_view>& pieces : cases) {
        std::string expected;
        for (std::string_view piece : pieces)
            expected += piece;
        SCOPED_TRACE(expected.substr(0, 20) + " (" + std::to_string(expected.size()) + " bytes)");
        os::PreparedReplacement prepared(target, pieces);
        EXPECT_EQ(os::readWholeFile(target), "old");
        // With FolderFlush::Later the commit renames at once but leaves flushing the folder to the
        // caller, which flushFolder does two lines down.
        prepared.commit(os::PreparedReplacement::FolderFlush::Later);
        EXPECT_EQ(os::readWholeFile(target), expected);
        os::flushFolder(scratch.path());
        // Restoring "old" lets the next case check again that nothing changes before its commit.
        os::writeFileAtomically(target, "old");
    }
    EXPECT_EQ(temporaries(scratch.path()), std::vector<std::string>{});
}

}  // namespace

namespace {

// What a test folder entry is on disk, as lstat sees it and where a link leads, to show that a
// refused read or write left it as it was.
std::string entryPicture(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return "nothing";
    // The mode, device number and size together tell a folder, device, pipe, socket and link
    // apart, and show whether an entry was replaced or grew.
    std::string picture = std::to_string(st.st_mode) + ":" + std::to_string(st.st_rdev) + ":"
                          + std::to_string(st.st_size);
    if (S_ISLNK(st.st_mode))
        picture += "->" + fs::read_symlink(path).string();
    return picture;
}

// Every entry of the folder with its picture.
std::map<std::string, std::string> folderPicture(const std::string& folder)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        entries[e.path().filename().string()] = entryPicture(e.path().string());
    return entries;
}

// Makes a socket entry at the path; the socket itself is closed at once.
bool makeSocket(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero. The zero-initialized address supplies it, so
    // the path must be shorter than the field.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind creates the socket entry in the folder; closing the socket afterwards leaves that entry
    // in place.
    const bool made =
        fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return made;
}

TEST(NotOrdinaryFiles, AreNeitherReadNorCreatedOverNorReplacedAndTheMessageSaysWhatTheyAre)
{
    // A read that waited on a named pipe or read a device without end would hang the test:
    // the alarm ends it instead.
    ::alarm(60);
    struct Case {
        const char* what;
        // Makes the entry "Stolb" in the folder; a reason when it cannot be made here.
        std::function<std::string(const TempFolder&)> make;
        os::EntryKind kind;
        std::string says;  // after "файл <path>: "; "@" stands for the folder
    };
    auto device = [](const std::string& path) {
        // The node of the endless device (as /dev/zero), made in the test's own folder.
        if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0)
            return std::string();
        return "mknod needs root (" + std::string(std::strerror(errno))
               + "): the device cases are not tried";
    };
    auto link = [](const std::string& to, const std::string& at) {
        return ::symlink(to.c_str(), at.c_str()) == 0 ? std::string() : std::strerror(errno);
    };
    const Case cases[] = {
        {"a folder",
         [](const TempFolder& f) { return fs::create_directory(f / "Stolb") ? "" : "mkdir"; },
         os::EntryKind::Folder, "это папка, а не файл"},
        {"a device", [&](const TempFolder& f) { return device(f / "Stolb"); },
         os::EntryKind::Device, "это устройство, а не файл"},
        {"a named pipe",
         [](const TempFolder& f) {
             return ::mkfifo((f / "Stolb").c_str(), 0666) == 0 ? "" : std::strerror(errno);
         },
         os::EntryKind::Fifo, "это именованный канал, а не файл"},
        {"a socket", [](const TempFolder& f) { return makeSocket(f / "Stolb") ? "" : "no socket"; },
         os::EntryKind::Socket, "это сокет, а не файл"},
        {"a dangling link", [&](const TempFolder& f) { return link(f / "gone", f / "Stolb"); },
         os::EntryKind::BrokenLink, "это ссылка на несуществующий файл @gone"},
        {"a link in a loop", [&](const TempFolder& f) { return link(f / "Stolb", f / "Stolb"); },
         os::EntryKind::BrokenLink, "это ссылка, которая ведёт по кругу, а не файл"},
        {"a link to a device",
         [&](const TempFolder& f) {
             const std::string reason = device(f / "zero");
             return reason.empty() ? link(f / "zero", f / "Stolb") : reason;
         },
         os::EntryKind::Device, "это ссылка на устройство @zero, а не на файл"},
        {"a link to a named pipe",
         [&](const TempFolder& f) {
             if (::mkfifo((f / "pipe").c_str(), 0666) != 0)
                 return std::string(std::strerror(errno));
             // The link target "pipe" is relative, so it is resolved from the link's own folder.
             return link("pipe", f / "Stolb");
         },
         os::EntryKind::Fifo, "это ссылка на именованный канал @pipe, а не на файл"},
        {"a link to a folder",
         [&](const TempFolder& f) {
             fs::create_directory(f / "Bazy");
             return link(f / "Bazy", f / "Stolb");
         },
         os::EntryKind::Folder, "это ссылка на папку @Bazy, а не на файл"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder / "Stolb";
        if (const std::string reason = c.make(folder); !reason.empty()) {
            // Running as root, every kind of entry can be made, so failing to make one is a test
            // failure rather than a skip.
            if (::geteuid() == 0)
                ADD_FAILURE() << "cannot make " << c.what << " as root: " << reason;
            else
                std::cout << "[  SKIPPED ] " << c.what << ": " << reason << "\n";
            continue;
        }
        std::string says = c.says;
        // The "@" becomes the folder's path, which ends in a slash. "@gone" thus becomes
        // "<folder>gone", the link's full target.
        if (size_t at = says.find('@'); at != std::string::npos)
            says.replace(at, 1, folder.path());
        const auto before = folderPicture(folder.path());

        EXPECT_EQ(os::entryKind(path), c.kind);
        EXPECT_EQ(os::entryKind(folder / "STOLB"), c.kind) << "the name is resolved";
        EXPECT_FALSE(os::fileExists(path));
        // No identity is given for an entry that is not an ordinary file.
        EXPECT_EQ(os::identityOf(path), std::nullopt);
        try {
            os::readWholeFile(path);
            ADD_FAILURE() << "read";
        } catch (const os::FileOpenError& e) {
            EXPECT_EQ(std::string(e.what()), "Не удалось открыть файл " + path + ": " + says);
        }
        // Asked as "stolb", the message still names the entry by its spelling on disk, "Stolb".
        for (const std::string& spelling : {path, folder / "stolb"}) {
            try {
                os::writeFileAtomically(spelling, "new");
                ADD_FAILURE() << "written";
            } catch (const os::IoError& e) {
                EXPECT_EQ(std::string(e.what()), "Не удалось записать файл " + path + ": " + says);
            }
        }
        // Neither the refused reads nor the refused writes created, removed or changed any entry.
        EXPECT_EQ(folderPicture(folder.path()), before) << "the entries stay as they were";
    }
    ::alarm(0);
}

TEST(ReadWholeFile, ReadsAnOrdinaryFileOrALinkToOneAndGivesTheIdentityOfWhatItRead)
{
    TempFolder scratch;
    const std::string path = scratch / "trud.dbf", link = scratch / "Osnova.dbf";
    std::string bytes(300000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    os::writeFileAtomically(path, bytes);
    // The link's target is relative to the link's folder, so it leads to trud.dbf beside it.
    ASSERT_EQ(::symlink("trud.dbf", link.c_str()), 0);
    EXPECT_EQ(os::entryKind(path), os::EntryKind::File);
    EXPECT_EQ(os::entryKind(link), os::EntryKind::File);
    EXPECT_EQ(os::entryKind(scratch / "semja.dbf"), os::EntryKind::Missing);

    for (const std::string& name : {path, link, scratch / "TRUD.DBF"}) {
        SCOPED_TRACE(name);
        os::FileIdentity identity;
        EXPECT_EQ(os::readWholeFile(name, &identity), bytes);
        EXPECT_EQ(identity.size, off_t(bytes.size()));
        // identityOf must match what the read reported for the link and for the case-different
        // name, since both reach the same file.
        EXPECT_EQ(os::identityOf(name), identity);
    }
    os::FileIdentity read;
    os::readWholeFile(path, &read);

    // Each change another program may make gives another identity.
    struct stat st;
    // The original times are kept so that each change can put them back and still be told apart.
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    const struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"the same bytes written in place later",
         [&] {
             std::fstream(path, std::ios::in | std::ios::out | std::ios::binary) << bytes[0];
             timespec times[2] = {st.st_atim, st.st_mtim};
             // The bytes are unchanged, so only the modification time a second later separates
             // this file from the one before.
             times[1].tv_sec += 1;
             ::utimensat(AT_FDCWD, path.c_str(), times, 0);
         }},
        {"bytes appended, the time kept",
         [&] {
             std::ofstream(path, std::ios::app | std::ios::binary) << "x";
             timespec times[2] = {st.st_atim, st.st_mtim};
             ::utimensat(AT_FDCWD, path.c_str(), times, 0);
         }},
        {"replaced by a file of the same bytes",
         [&] {
             // Same size, same bytes and same times as before, so only the fact that the file was
             // replaced can tell it apart.
             os::writeFileAtomically(path, bytes);
             timespec times[2] = {st.st_atim, st.st_mtim};
             ::utimensat(AT_FDCWD, path.c_str(), times, 0);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Each change starts from a freshly written file with the original times.
        os::writeFileAtomically(path, bytes);
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(),
                              std::array<timespec, 2>{st.st_atim, st.st_mtim}.data(), 0),
                  0);
        const std::optional<os::FileIdentity> loaded = os::identityOf(path);
        change.make();
        EXPECT_NE(os::identityOf(path), loaded);
    }

    os::writeFileAtomically(scratch / "empty", "");
    os::FileIdentity empty;
    EXPECT_EQ(os::readWholeFile(scratch / "empty", &empty), std::string());
    EXPECT_EQ(empty.size, 0);
    EXPECT_EQ(os::identityOf(scratch / "empty"), empty);
}

TEST(ReadWholeFile, APathHoldingAZeroByteIsRefusedAndShownWithIt)
{
    TempFolder scratch;
    os::writeFileAtomically(scratch / "Osnova.dbf", "table");
    const std::string path = scratch / std::string("Osnova.dbf\0.bak", 15);
    try {
        os::readWholeFile(path);
        ADD_FAILURE() << "read";
    } catch (const os::FileOpenError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Не удалось открыть файл " + scratch.path()
                      + "Osnova.dbf\\0.bak: в имени файла есть нулевой байт");
    }
    try {
        os::writeFileAtomically(path, "new");
        ADD_FAILURE() << "written";
    } catch (const os::IoError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Не удалось записать файл " + scratch.path()
                      + "Osnova.dbf\\0.bak: в имени файла есть нулевой байт");
    }
    // A name holding a zero byte cannot exist on disk, so its kind is Other rather than Missing.
    EXPECT_EQ(os::entryKind(path), os::EntryKind::Other);
    EXPECT_EQ(os::readWholeFile(scratch / "Osnova.dbf"), "table");
    // The refused write created no file and left no temporary file.
    EXPECT_EQ(os::listFolder(scratch.path()), std::vector<std::string>{"Osnova.dbf"});
}

}  // namespace

namespace {

// Three tables of one folder and one of another, the last one reached through a link, each with
// its old bytes on disk, and their replacements prepared as one set.
struct SetOfFiles {
    // Two folders. targets[3] is a link in data leading to the file named by linked in other, so
    // the set's renames must go through the link.
    TempFolder data, other;
    std::vector<std::string> targets;  // as the set names them
    std::string linked;                // the file the link leads to
    std::vector<os::FileIdentity> loaded;

    SetOfFiles()
    {
        targets = {data / "Osnova.dbf", data / "semja.dbf", other / "Stolb", data / "trud.dbf"};
        linked = other / "trud-real.dbf";
        for (size_t i = 0; i < targets.size(); ++i)
            os::writeFileAtomically(i == 3 ? linked : targets[i], oldBytes(i));
        if (::symlink(linked.c_str(), targets[3].c_str()) != 0)
            throw std::runtime_error("symlink");
        for (const std::string& target : targets) {
            loaded.emplace_back();
            // Each target's identity is taken as it reads now; the set compares against it before
            // replacing.
            os::readWholeFile(target, &loaded.back());
        }
    }
    static std::string oldBytes(size_t i) { return "old " + std::to_string(i); }
    // The sizes differ per file: i = 2 gives 3000 copies of 'c'.
    static std::string newBytes(size_t i) { return std::string(1000 * (i + 1), char('a' + i)); }

    void prepare(os::ReplacementSet& set) const
    {
        for (size_t i = 0; i < targets.size(); ++i)
            set.add(os::PreparedReplacement(targets[i], newBytes(i)), loaded[i]);
    }

    // Per file: 'n' new, 'o' old, '?' neither.
    std::string versions() const
    {
        std::string v;
        for (size_t i = 0; i < targets.size(); ++i) {
            const std::string bytes = os::readWholeFile(targets[i]);
            // Anything that is neither the new nor the old bytes shows as '?'.
            v += bytes == newBytes(i) ? 'n' : bytes == oldBytes(i) ? 'o' : '?';
        }
        return v;
    }

    std::vector<std::string> folders() const { return {data.path(), other.path()}; }

    // The dot files of both folders: temporary files and journals.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        for (const TempFolder* f : {&data, &other})
            for (const std::string& name : temporaries(f->path()))
                names.push_back(f->path() + name);
        return names;
    }
    std::vector<std::string> journals() const
    {
        std::vector<std::string> names;
        for (const std::string& name : temporaries(data.path()))
            if (name.starts_with(".saving-set-"))
                names.push_back(data / name);
        return names;
    }

    // Dates the leftovers back, as if the kill had been a while ago.
    void age() const
    {
        timespec times[2];
        ::clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec -= 60;
        times[1] = times[0];
        for (const std::string& name : leftovers())
            ::utimensat(AT_FDCWD, name.c_str(), times, 0);
    }

    // Runs the set's save in a child that dies as a kill would end it: after `renames` renames
    // of its commit, or, with -1, once the files are prepared and before the commit.
    void killedSave(int renames) const
    {
        // The child ends with _exit, which runs no destructors, so its temporary files and
        // journals stay exactly as a kill would leave them.
        const pid_t child = ::fork();
        if (child == 0) {
            os::ReplacementSet set;
            prepare(set);
            if (renames < 0)
                ::_exit(0);
            // renameHook is called with the number of renames made so far; at the chosen count the
            // child stops, exit status 0.
            renameHook::set([renames](int made) {
                if (made == renames)
                    ::_exit(0);
            });
            set.commit();
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the saving child did not stop where it was to");
    }

    bool linkKept() const
    {
        // The link must still be a link leading to the same file, not an ordinary file put in its
        // place.
        struct stat st;
        return ::lstat(targets[3].c_str(), &st) == 0 && S_ISLNK(st.st_mode)
               && fs::read_symlink(targets[3]) == linked;
    }
};

TEST(ReplacementSet, ReplacesEveryFileAndLeavesNoJournalNorTemporaryFile)
{
    SetOfFiles files;
    os::ReplacementSet set;
    files.prepare(set);
    ASSERT_EQ(set.size(), 4u);
    EXPECT_EQ(files.versions(), "oooo") << "nothing replaced before the commit";
    set.commit();
    EXPECT_EQ(files.versions(), "nnnn");
    EXPECT_TRUE(files.linkKept());
    EXPECT_EQ(files.leftovers(), std::vector<std::string>{});
    // After a commit, each replacement's identity is that of its file as it now stands on disk.
    for (size_t i = 0; i < set.size(); ++i)
        EXPECT_EQ(os::identityOf(files.targets[i]), set[i].identity()) << files.targets[i];
}

TEST(ReplacementSet, AFileChangedByAnotherProgramSinceItWasReadStopsTheWholeSet)
{
    struct Case {
        const char* what;
        size_t file;
        std::function<void(const std::string&)> change;
    } cases[] = {
        {"replaced by another save", 1,
         [](const std::string& path) { os::writeFileAtomically(path, "theirs"); }},
        {"written in place", 0,
         [](const std::string& path) {
             std::ofstream(path, std::ios::app | std::ios::binary) << "theirs";
         }},
        {"the file a link leads to replaced", 3,
         [](const std::string& path) { os::writeFileAtomically(path, "theirs"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetOfFiles files;
        os::ReplacementSet set;
        files.prepare(set);
        c.change(files.targets[c.file]);
        const std::string theirs = os::readWholeFile(files.targets[c.file]);
        try {
            set.commit();
            ADD_FAILURE() << "committed";
        } catch (const os::ChangedSinceReadError& e) {
            // For the linked file, the error names the file the link leads to, not the link.
            const std::string real = c.file == 3 ? files.linked : files.targets[c.file];
            EXPECT_EQ(e.file(), real);
            EXPECT_EQ(std::string(e.what()),
                      "Файл " + real
                          + " изменила другая программа после того, как он был прочитан. Чтобы "
                            "увидеть эти изменения, запустите программу снова.");
        }
        // The commit stopped before any rename, so every other file keeps its old bytes.
        for (size_t i = 0; i < files.targets.size(); ++i) {
            if (i == c.file)
                EXPECT_EQ(os::readWholeFile(files.targets[i]), theirs)
                    << "the other program's change is kept";
            else
                EXPECT_EQ(os::readWholeFile(files.targets[i]), SetOfFiles::oldBytes(i));
        }
    }
}

TEST(ReplacementSet, AFileRemovedSinceItWasReadIsWrittenAnew)
{
    SetOfFiles files;
    os::ReplacementSet set;
    files.prepare(set);
    // A removed target counts as no conflict: the commit simply writes it again.
    fs::remove(files.targets[1]);
    set.commit();
    EXPECT_EQ(files.versions(), "nnnn");
}

TEST(ReplacementSet, ASaveKilledBetweenItsRenamesIsFinishedAtTheNextStart)
{
    // Killed after 0 to 3 of its 4 renames: the journal and the unrenamed temporary files are
    // left; the next start renames them forward, says nothing, and leaves neither.
    for (int renames = 0; renames < 4; ++renames) {
        SCOPED_TRACE(std::to_string(renames) + " renames made");
        SetOfFiles files;
        files.killedSave(renames);
        // Renames go in target order. Two renames made, for example, give "nnoo".
        EXPECT_EQ(files.versions(),
                  std::string(size_t(renames), 'n') + std::string(size_t(4 - renames), 'o'));
        ASSERT_EQ(files.journals().size(), 1u);
        // A write in the folder meanwhile leaves the temporary files the journal lists.
        files.age();
        os::writeFileAtomically(files.data / "dolzh.dbf", "another table");
        os::writeFileAtomically(files.other / "Pechat", "another table");
        // The temporary files not yet renamed, plus one journal in each folder: one rename made
        // leaves 3 + 2 = 5.
        EXPECT_EQ(files.leftovers().size(), size_t(2 + 4 - renames)) << "a journal in each folder";

        // An empty answer means there is nothing to tell the user.
        EXPECT_EQ(os::finishInterruptedReplacements(files.folders()), "");
        EXPECT_EQ(files.versions(), "nnnn");
        EXPECT_TRUE(files.linkKept());
        EXPECT_EQ(files.leftovers(), std::vector<std::string>{});
    }
}

TEST(ReplacementSet, AtTheNextStartASetKilledBeforeItsJournalsWereWrittenStaysOld)
{
    // The journals are written one folder after another, the set's first folder first, and
    // before any rename. A kill while they were written leaves the last one cut short (no end
    // mark) and none after it; a whole one means that every temporary file was written.
    auto cut = [](const std::string& journal) {
        // Cutting off the last three bytes removes the journal's end mark, as a kill during its
        // writing would.
        fs::resize_file(journal, fs::file_size(journal) - 3);
    };
    auto journalOf = [](const TempFolder& folder) {
        for (const std::string& name : temporaries(folder.path()))
            if (name.starts_with(".saving-set-"))
                return folder / name;
        throw std::runtime_error("no journal in " + folder.path());
    };
    struct Case {
        const char* what;
        int renames;
        std::function<void(const SetOfFiles&)> then;
        const char* after;
    } cases[] = {
        {"killed once its files were written", -1, [](const SetOfFiles&) {}, "oooo"},
        {"killed while its first journal was written", 0,
         [&](const SetOfFiles& files) {
             // The first journal cut short, with no second one, means not every temporary file was
             // written, so the set is dropped.
             cut(journalOf(files.data));
             fs::remove(journalOf(files.other));
         },
         "oooo"},
        {"killed while its second journal was written", 0,
         [&](const SetOfFiles& files) { cut(journalOf(files.other)); }, "nnnn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetOfFiles files;
        files.killedSave(c.renames);
        c.then(files);
        files.age();
        EXPECT_EQ(os::finishInterruptedReplacements(files.folders()), "");
        EXPECT_EQ(files.versions(), c.after);
        EXPECT_EQ(files.leftovers(), std::vector<std::string>{});
    }
}

TEST(ReplacementSet, ASetKilledAfterItsLastRenameLosesOnlyItsJournal)
{
    SetOfFiles files;
    files.killedSave(3);
    // The last rename, as the killed save would have made it just before its journal's removal.
    std::vector<std::string> left = files.leftovers();
    // The one leftover whose name holds "trud" is the fourth temporary file; the journals' names
    // do not hold it.
    std::erase_if(left,
                  [](const std::string& name) { return name.find("trud") == std::string::npos; });
    ASSERT_EQ(left.size(), 1u);
    // Renamed onto the file the link leads to, as the set itself renames it, so the link stays.
    ASSERT_EQ(::renameat(AT_FDCWD, left[0].c_str(), AT_FDCWD, files.linked.c_str()), 0);
    EXPECT_EQ(files.versions(), "nnnn");
    // Only the journals remain, and finishing just removes them.
    EXPECT_EQ(os::finishInterruptedReplacements(files.folders()), "");
    EXPECT_EQ(files.versions(), "nnnn");
    EXPECT_EQ(files.leftovers(), std::vector<std::string>{});
}

TEST(ReplacementSet, ASetThatCannotBeFinishedIsNamedFileByFile)
{
    SetOfFiles files;
    // After one rename, the first file is new and the rest still wait as temporary files.
    files.killedSave(1);
    // The temporary file of the third file is lost (removed by hand, say).
    for (const std::string& name : files.leftovers())
        if (name.find("Stolb") != std::string::npos)
            fs::remove(name);
    const std::string said = os::finishInterruptedReplacements(files.folders());
    // Every file that still has its temporary file is written, and the file that lost it is named
    // as left old. The message lists the linked file by the path the link leads to.
    EXPECT_EQ(said, "Сохранение нескольких файлов было прервано, и его не удалось завершить: часть "
                    "файлов записана заново, часть осталась прежней.\nЗаписаны:\n"
                        + files.targets[0] + "\n" + files.targets[1] + "\n" + files.linked
                        + "\nОстались прежними:\n" + files.targets[2]);
    EXPECT_EQ(files.versions(), "nnon");
    EXPECT_EQ(files.leftovers(), std::vector<std::string>{});
    // Once reported, the set's journals are gone, so a second call has nothing to say.
    EXPECT_EQ(os::finishInterruptedReplacements(files.folders()), "") << "said once";
}

TEST(ReplacementSet, AJournalThatItsWriterHoldsIsLeftAlone)
{
    SetOfFiles files;
    files.killedSave(2);
    files.age();
    // Held as a save under way holds its journals, one in each folder.
    std::vector<int> held;
    for (const std::string& name : files.leftovers())
        if (name.find("/.saving-set-") != std::string::npos) {
            // An exclusive flock on each journal stands for a save still under way.
            held.push_back(::open(name.c_str(), O_RDONLY));
            ASSERT_EQ(::flock(held.back(), LOCK_EX), 0);
        }
    ASSERT_EQ(held.size(), 2u);
    const std::vector<std::string> left = files.leftovers();
    EXPECT_EQ(os::finishInterruptedReplacements(files.folders()), "");
    // With the journals held, nothing is finished and nothing is removed.
    EXPECT_EQ(files.versions(), "nnoo");
    EXPECT_EQ(files.leftovers(), left);
    for (int fd : held)
        ::close(fd);
    EXPECT_EQ(os::finishInterruptedReplacements(files.folders()), "");
    // Once the locks are released, the same call finishes the set and clears every leftover.
    EXPECT_EQ(files.versions(), "nnnn");
    EXPECT_EQ(files.leftovers(), std::vector<std::string>{});
}

}  // namespace
