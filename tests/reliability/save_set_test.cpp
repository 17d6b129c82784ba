// A save writes its tables as one set: a table that cannot be written, because its file cannot be
// replaced or because the disk runs out of space part way, leaves every file of the set as it
// was, removes what the save had written, and the message names that table and says that none
// was written.
#include "app/card/karta.h"
#include "app/main/startup.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "tables/dbf.h"
#include "tests/reliability/damaged_installation.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace {

namespace fs = std::filesystem;
namespace p = povrezhdenija;
using fixture::Ustanovka;

constexpr int kSotrudnikov = 300;

// The card's set, in the order it is written.
const std::vector<app::Tablica app::Sostojanie::*> kNaborKarty = {
    &app::Sostojanie::tablOsnova, &app::Sostojanie::tablSemja, &app::Sostojanie::tablPassport,
    &app::Sostojanie::tablObraz,  &app::Sostojanie::tablTrud,  &app::Sostojanie::tablVoen,
    &app::Sostojanie::tablDopoln};

// The installation's state as the start-up loads it, with a record appended to each table of the
// card's set so that every file of the set has new contents to be written.
app::Sostojanie izmenennoeSostojanie(const Ustanovka& u)
{
    app::Sostojanie s;
    s.papkaProgrammy = u.papka();
    app::chtenieKonfiguracii(s);
    if (!app::zagruzkaBazDannyh(s))
        throw std::runtime_error("the installation's tables did not load");
    for (auto tablica : kNaborKarty) {
        app::Tablica& t = s.*tablica;
        t.dobavlenieZapisi();
        t.izmeneniePolja(t.kolZapisej(), "KOD", std::to_string(kSotrudnikov + 1));
    }
    return s;
}

// The save's error, or nothing when it wrote.
std::optional<std::string> oshibkaZapisi(const app::Sostojanie& s)
{
    try {
        app::zapisTablic(app::tablicyKarty(s));
    } catch (const os::IoError& oshibka) {
        return std::string(oshibka.what());
    }
    return std::nullopt;
}

void proveritOshibku(const std::optional<std::string>& oshibka, const std::string& fajl)
{
    ASSERT_TRUE(oshibka.has_value()) << "the save must fail at " << fajl;
    EXPECT_NE(oshibka->find("Не удалось записать файл " + fajl + ": "), std::string::npos)
        << *oshibka;
    EXPECT_NE(oshibka->find("Ни одна таблица не записана"), std::string::npos) << *oshibka;
}

TEST(SaveSet, ATableWhoseFileCannotBeReplacedLeavesEveryFileOfTheSetAsItWas)
{
    for (size_t i = 0; i < kNaborKarty.size(); ++i) {
        Ustanovka u;
        p::mnogoSotrudnikov(u, 20);
        const app::Sostojanie s = izmenennoeSostojanie(u);
        const std::string fajl = (s.*kNaborKarty[i]).fajl();
        SCOPED_TRACE(fajl);
        // A folder stands in its place: it cannot be renamed over.
        fs::remove(fajl);
        fs::create_directory(fajl);
        const auto prezhde = p::snimok(u);
        proveritOshibku(oshibkaZapisi(s), fajl);
        EXPECT_EQ(p::razlichija(prezhde, p::snimok(u)), std::vector<std::string>{});
        EXPECT_EQ(p::vremennyeFajly(u.bazy()), std::vector<std::string>{});
    }
}

// A tmpfs of that size mounted on a scratch folder for the test's time.
class MalenkijDisk {
public:
    explicit MalenkijDisk(size_t razmer)
    {
        std::string shablon = (fs::temp_directory_path() / "korvel-disk-XXXXXX").string();
        if (::mkdtemp(shablon.data()) == nullptr) {
            prichina_ = std::strerror(errno);
            return;
        }
        papka_ = shablon + "/";
        const std::string parametry = "size=" + std::to_string(razmer) + ",mode=0700";
        if (::mount("tmpfs", papka_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, parametry.c_str()) != 0)
            prichina_ = std::string("mount -t tmpfs: ") + std::strerror(errno);
        else
            smontirovan_ = true;
    }
    ~MalenkijDisk()
    {
        if (smontirovan_)
            ::umount2(papka_.c_str(), MNT_DETACH);
        if (!papka_.empty())
            ::rmdir(papka_.c_str());
    }
    MalenkijDisk(const MalenkijDisk&) = delete;
    MalenkijDisk& operator=(const MalenkijDisk&) = delete;

    bool smontirovan() const { return smontirovan_; }
    const std::string& prichina() const { return prichina_; }
    const std::string& papka() const { return papka_; }

    size_t svobodno() const
    {
        struct statvfs st {};
        if (::statvfs(papka_.c_str(), &st) != 0)
            throw std::runtime_error("statvfs " + papka_ + ": " + std::strerror(errno));
        return static_cast<size_t>(st.f_bavail) * st.f_frsize;
    }

private:
    std::string papka_;
    std::string prichina_;
    bool smontirovan_ = false;
};

// The scratch folders made while it lives go to that folder.
class VremennajaPapka {
public:
    explicit VremennajaPapka(const std::string& papka)
    {
        if (const char* bylo = std::getenv("TMPDIR"))
            bylo_ = bylo;
        ::setenv("TMPDIR", papka.c_str(), 1);
    }
    ~VremennajaPapka()
    {
        if (bylo_)
            ::setenv("TMPDIR", bylo_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    VremennajaPapka(const VremennajaPapka&) = delete;
    VremennajaPapka& operator=(const VremennajaPapka&) = delete;

private:
    std::optional<std::string> bylo_;
};

constexpr size_t kStranica = 4096;

size_t stranic(size_t bajty)
{
    return (bajty + kStranica - 1) / kStranica;
}

TEST(DiskFull, ASaveThatRunsOutOfSpaceLeavesEveryFileAsItWasAndNamesTheTable)
{
    MalenkijDisk disk(16 << 20);
    if (!disk.smontirovan())
        GTEST_SKIP() << "no tmpfs can be mounted here (" << disk.prichina()
                     << "), so a save that runs out of space is not tried";
    std::optional<Ustanovka> u;
    {
        VremennajaPapka tmp(disk.papka());
        u.emplace();
    }
    p::mnogoSotrudnikov(*u, kSotrudnikov);
    const app::Sostojanie s = izmenennoeSostojanie(*u);

    // The space each table's new file takes on the disk.
    std::vector<size_t> zanjato;
    for (auto tablica : kNaborKarty) {
        const app::Tablica& t = s.*tablica;
        zanjato.push_back(stranic(tables::bajtyBazy(t.baza(), t.dannye(), t.kolZapisej()).size()));
        ASSERT_GT(zanjato.back(), 1u) << t.fajl() << ": a table too small to run out part way";
    }

    // The disk is filled so that the space left holds the tables before table i and all but one
    // page of table i: the save runs out while writing table i.
    const std::string zapolnitel = disk.papka() + "zapolnitel";
    size_t do_ = 0;
    for (size_t i = 0; i < kNaborKarty.size(); ++i) {
        const std::string fajl = (s.*kNaborKarty[i]).fajl();
        SCOPED_TRACE(fajl);
        const size_t ostavit = (do_ + zanjato[i] - 1) * kStranica;
        do_ += zanjato[i];
        const size_t svobodno = disk.svobodno();
        ASSERT_GT(svobodno, ostavit);
        fixture::zapisatBajty(zapolnitel, std::string(svobodno - ostavit, 'z'));
        ASSERT_EQ(disk.svobodno(), ostavit);

        const auto prezhde = p::snimok(*u);
        proveritOshibku(oshibkaZapisi(s), fajl);
        EXPECT_NE(oshibkaZapisi(s)->find("нет места на диске"), std::string::npos);
        EXPECT_EQ(p::razlichija(prezhde, p::snimok(*u)), std::vector<std::string>{});
        EXPECT_EQ(p::vremennyeFajly(u->bazy()), std::vector<std::string>{});
        EXPECT_EQ(disk.svobodno(), ostavit) << "the save left something on the disk";
        fs::remove(zapolnitel);
    }

    // With the space back, the same save writes every table.
    ASSERT_EQ(oshibkaZapisi(s), std::nullopt);
    for (auto tablica : kNaborKarty) {
        const app::Tablica& t = s.*tablica;
        EXPECT_EQ(app::prochitannajaTablica(t.fajl()).dannye(), t.dannye()) << t.fajl();
    }
    u.reset();
}

}  // namespace
