#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "platform/os/textfile.h"

#include "tests/support/scratch_folder.h"
#include "tests/support/unprivileged_user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class Folder : public ::testing::Test {
protected:
    TempFolder scratch;
    const std::string root = scratch.path();
    void put(const std::string& name, const std::string& bytes)
    {
        std::ofstream(root + name, std::ios::binary) << bytes;
    }
};

TEST_F(Folder, ResolverFindsAnEntryThatDiffersOnlyInCase)
{
    put("passport.dbf", "x");
    put("т-1.RTF", "y");
    EXPECT_EQ(os::resolveFileName(root + "Passport.dbf"), root + "passport.dbf");
    EXPECT_EQ(os::resolveFileName(root + "Т-1.rtf"), root + "т-1.RTF");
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
        const std::string first = *std::min_element(c.entries.begin(), c.entries.end());
        for (const std::string& name : c.entries) {
            EXPECT_EQ(os::resolveFileName(root + c.asked), root + first);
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
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(os::listFolder(root).size(), 1u);

    // A new file gets the permissions of any file this process creates, not the temporary's.
    mode_t mask = ::umask(022);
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
    EXPECT_NO_THROW(os::deleteFile(root + "trud.dbf"));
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
    EXPECT_EQ(os::readWholeFile(root + "config.ini"),
              "[PUT]\r\n/\xE4\xEE\xEC/Bazy/Osnova.dbf\r\n\r\n");
    EXPECT_EQ(os::readTextLines(root + "config.ini"),
              (std::vector<std::string>{"[PUT]", "/дом/Bazy/Osnova.dbf", ""}));

    put("lf.ini", "[DOK]\n/a/ \nlast");
    EXPECT_EQ(os::readTextLines(root + "lf.ini"),
              (std::vector<std::string>{"[DOK]", "/a/ ", "last"}));
    put("cr.ini", "a\r\r\nb\r");  // only one CR before LF is a line end
    EXPECT_EQ(os::readTextLines(root + "cr.ini"), (std::vector<std::string>{"a\r", "b\r"}));
    put("empty.ini", "");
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(os::folderOf(c.path), c.folder);
        EXPECT_EQ(os::fileNameOf(c.path), c.name);
    }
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
        user.own(path);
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
    times[0].tv_sec -= 60;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, held.c_str(), times, 0), 0);
    int fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    os::writeFileAtomically(scratch / "trud.dbf", "new");
    EXPECT_TRUE(os::fileExists(held));
    ::close(fd);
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
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(temporaries(scratch.path()).size(), 1u);
        // second is dropped uncommitted.
    }
    EXPECT_EQ(os::readWholeFile(osnova), "old osnova");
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
        prepared.commit(os::PreparedReplacement::FolderFlush::Later);
        EXPECT_EQ(os::readWholeFile(target), expected);
        os::flushFolder(scratch.path());
        os::writeFileAtomically(target, "old");
    }
    EXPECT_EQ(temporaries(scratch.path()), std::vector<std::string>{});
}

}  // namespace
