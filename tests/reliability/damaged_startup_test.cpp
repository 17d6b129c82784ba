// Korvel started on an installation where one thing is damaged: each table file cut short,
// emptied, replaced by a folder, unreadable, without its key field, with a key that is not an
// integer, a bad date or a wrong type letter; config.ini missing, empty, in UTF-8 or with bad
// values. The start-up and a close answered "Да" neither crash nor change a file, and what is
// wrong is said in Russian, naming the file and the field.
#include "tests/app/main/korvel_fixture.h"
#include "tests/reliability/damaged_installation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using fixture::Ustanovka;
namespace p = povrezhdenija;

struct Sluchaj {
    std::string imja;
    std::function<void(Ustanovka&)> povredit;
    // Texts that one message or error box must all hold; none: the start-up says nothing.
    std::vector<std::string> vSoobshchenii = {};
    // Files the start-up creates (a missing settings table or config.ini, created empty).
    std::vector<std::string> sozdany = {};
    bool nedostupen = false;  // run as a user who may not read the damaged file
    // The list shows both employees.
    bool spisok = false;
    bool nuzhenRoot = false;  // the damage makes a device node
    // The file a link leads to that the exit's write-back replaces, the link kept (inside the
    // program folder).
    std::string cel = {};
};

void PrintTo(const Sluchaj& c, std::ostream* out)
{
    *out << c.imja;
}

std::string imjaFajla(const std::string& put)
{
    return std::filesystem::path(put).filename().string();
}

std::vector<Sluchaj> sluchai()
{
    std::vector<Sluchaj> vse;
    for (const p::TablicaUstanovki& t : p::tablicyUstanovki()) {
        const std::string put = t.put, imja = imjaFajla(t.put), kljuch = t.kljuch;
        const std::string kak = p::bezTochek(imja);
        vse.push_back({kak + "CutShort", [put](Ustanovka& u) { p::obrezat(u / put); }, {imja}});
        // An empty settings table is what the start-up itself creates for a missing one.
        vse.push_back(
            {kak + "Emptied", [put](Ustanovka& u) { p::opustoshit(u / put); },
             t.nastrojka ? std::vector<std::string>{} : std::vector<std::string>{imja, kljuch}});
        vse.push_back({kak + "Folder",
                       [put](Ustanovka& u) { p::zamenitPapkoj(u / put); },
                       {imja, "это папка, а не файл"}});
        vse.push_back({kak + "Unreadable",
                       [put](Ustanovka& u) { ::chmod((u / put).c_str(), 0); },
                       {imja},
                       {},
                       true});
        vse.push_back({kak + "Without" + kljuch,
                       [put, kljuch](Ustanovka& u) { p::bezPolja(u / put, kljuch); },
                       {imja, kljuch}});
        // Fields are held as text whatever their type letter says.
        vse.push_back({kak + "WrongTypeLetter",
                       [put, kljuch](Ustanovka& u) { p::tipPolja(u / put, kljuch, 'X'); },
                       {},
                       {},
                       false,
                       true});
        // The list looks up the codes of the main table and the history table; the other
        // tables are searched by code only when an employee's records are wanted.
        const bool ishchetsjaPriZapuske = imja == "Osnova.dbf" || imja == "trud.dbf";
        if (kljuch == "KOD")
            vse.push_back({kak + "NonIntegerCode",
                           [put](Ustanovka& u) { p::izmenitPole(u / put, 2, "KOD", "2а"); },
                           ishchetsjaPriZapuske ? std::vector<std::string>{imja, "KOD", "2а"}
                                                : std::vector<std::string>{},
                           {},
                           false,
                           !ishchetsjaPriZapuske});
        // The start-up reads no date; the card shows one it cannot read as blank.
        if (!t.pole_daty.empty())
            vse.push_back({kak + "BadDate",
                           [put, pole = t.pole_daty](Ustanovka& u) {
                               p::izmenitPole(u / put, 1, pole, "31.02.20x1");
                           },
                           {},
                           {},
                           false,
                           true});
        if (t.nastrojka)
            vse.push_back({kak + "Missing",
                           [put](Ustanovka& u) { std::filesystem::remove(u / put); },
                           {"Не найден файл " + imja + ", сейчас он будет создан"},
                           {imja}});
    }
    // Entries that are no ordinary file under the names of the settings files and of two
    // tables of the data folder; a link to an ordinary file is followed.
    for (const char* chto :
         {"config.ini", "Stolb", "Konstanty", "Pechat", "Bazy/Osnova.dbf", "Bazy/obraz.dbf"}) {
        const std::string put = chto, imja = imjaFajla(put), kak = p::bezTochek(imja);
        vse.push_back({.imja = kak + "LinkToADevice",
                       .povredit = [put](Ustanovka& u) { p::ssylkaNaUstrojstvo(u / put); },
                       .vSoobshchenii = {imja, "это ссылка на устройство ", "zero, а не на файл"},
                       .nuzhenRoot = true});
        vse.push_back({.imja = kak + "DanglingLink",
                       .povredit = [put](Ustanovka& u) { p::ssylkaVNikuda(u / put); },
                       .vSoobshchenii = {imja, "это ссылка на несуществующий файл"}});
        vse.push_back({.imja = kak + "NamedPipe",
                       .povredit = [put](Ustanovka& u) { p::kanal(u / put); },
                       .vSoobshchenii = {imja, "это именованный канал, а не файл"}});
        // Of these, only the main and the education table are written at the exit.
        const bool pishetsja = put.starts_with("Bazy/");
        vse.push_back({.imja = kak + "LinkToAFile",
                       .povredit = [put](Ustanovka& u) { p::ssylkaNaFajl(u, u / put); },
                       .spisok = true,
                       .cel = pishetsja ? "Drugoe/" + imja : std::string()});
    }
    vse.push_back({"ConfigFolder",
                   [](Ustanovka& u) { p::zamenitPapkoj(u / "config.ini"); },
                   {"config.ini", "это папка, а не файл"}});
    // A zero byte would end the path where it stands.
    vse.push_back({"ConfigMainTablePathWithAZeroByte",
                   [](Ustanovka& u) {
                       u.konfig({"[PUT]", u.bazy("Osnova.dbf") + std::string(1, '\0') + "x",
                                 "[DOK]", u / "Shablony/", "[VYVOD]", u / "Vyhod/", "[INTERFACE]",
                                 "0", "[VID]", "10"});
                   },
                   {"Osnova.dbf\\0x", "в имени файла есть нулевой байт"}});
    // A key that cannot hold a code.
    for (const p::TablicaUstanovki& t : p::tablicyUstanovki()) {
        if (t.kljuch != "KOD")
            continue;
        const std::string put = t.put, imja = imjaFajla(put), kak = p::bezTochek(imja);
        vse.push_back({kak + "KeyOfLengthZero",
                       [put](Ustanovka& u) { p::poleNulevojDliny(u / put, "KOD"); },
                       {imja, "KOD"}});
        vse.push_back({kak + "BlankKeyBeforeTheKey",
                       [put](Ustanovka& u) { p::lishneePoleVperedi(u / put, "KOD"); },
                       {imja, "KOD"}});
    }
    const std::string kNetBaz = "Не найдены базы! Настройте программу.";
    vse.push_back({"ConfigMissing",
                   [](Ustanovka& u) { std::filesystem::remove(u / "config.ini"); },
                   {"Не найден файл Config.ini, сейчас он будет создан"},
                   {"config.ini"}});
    vse.push_back({"ConfigEmpty", [](Ustanovka& u) { u.konfig({}); }, {kNetBaz}});
    vse.push_back({"ConfigUtf8Bom",
                   [](Ustanovka& u) {
                       fixture::zapisatBajty(u / "config.ini",
                                             "\xEF\xBB\xBF" + fixture::bajty(u / "config.ini"));
                   },
                   {"config.ini", "UTF-8"}});
    vse.push_back({"ConfigUtf8Path",
                   [](Ustanovka& u) {
                       std::filesystem::rename(u / "Bazy", u / "Базы");
                       fixture::zapisatBajty(u / "config.ini",
                                             "[PUT]\r\n" + u.papka()
                                                 + "Базы/Osnova.dbf\r\n[DOK]\r\n" + u.papka()
                                                 + "Шаблоны/\r\n[VYVOD]\r\n" + u.papka()
                                                 + "Вывод/\r\n[INTERFACE]\r\n0\r\n[VID]\r\n10\r\n");
                   },
                   {"config.ini", "UTF-8"}});
    vse.push_back({"ConfigInterfaceNotANumber",
                   [](Ustanovka& u) { u.konfigNastroek("odin", "10"); },
                   {"config.ini", "[INTERFACE]", "odin"}});
    vse.push_back({"ConfigMainTableMissing",
                   [](Ustanovka& u) {
                       u.konfig({"[PUT]", u.bazy("Osnova2.dbf"), "[DOK]", u / "Shablony/",
                                 "[VYVOD]", u / "Vyhod/", "[INTERFACE]", "0", "[VID]", "10"});
                   },
                   {"Osnova2.dbf"}});
    vse.push_back({"ConfigMainTableIsTheFolder",
                   [](Ustanovka& u) {
                       u.konfig({"[PUT]", u.bazy(), "[DOK]", u / "Shablony/", "[VYVOD]",
                                 u / "Vyhod/", "[INTERFACE]", "0", "[VID]", "10"});
                   },
                   {"Bazy"}});
    // Any view line is flags; only "1" in its places switches something on.
    vse.push_back({"ConfigViewLineJunk",
                   [](Ustanovka& u) { u.konfigNastroek("0", "\x01\x7f\xff"); },
                   {},
                   {},
                   false,
                   true});
    vse.push_back({"StolbWidthNotANumber",
                   [](Ustanovka& u) { p::izmenitPole(u / "Stolb", 2, "SHIRINA", "ш"); },
                   {"Stolb", "SHIRINA", "ш"}});
    // Beyond what a width can be, the list's pixel width would overflow.
    vse.push_back({"StolbWidthNegative",
                   [](Ustanovka& u) { p::izmenitPole(u / "Stolb", 1, "SHIRINA", "-5"); },
                   {"Stolb", "SHIRINA", "-5"}});
    return vse;
}

// The start-up and a close answered "Да" after the exit's write-back was asked for; the texts
// shown, and whether the list showed both employees.
struct Itog {
    std::vector<std::string> teksty;
    bool spisok = false;
};

Itog zapuskIVyhod(const Ustanovka& u)
{
    Itog itog;
    Korvel k(u);
    itog.spisok = k.form1->StringGrid1->Cells(1, 1) == "Петров Пётр Петрович"
                  && k.form1->StringGrid1->Cells(1, 2) == "Сидорова Анна Ивановна";
    k.s.flagUdalenija = true;  // so that the close writes its tables back
    k.dialogi.answerYesNo(true);
    k.form1->Close();
    for (const ScriptedDialogs::Shown& s : k.dialogi.shown())
        if (s.kind != ScriptedDialogs::Kind::Question)
            itog.teksty.push_back(s.text);
    return itog;
}

class DamagedStartup : public testing::TestWithParam<Sluchaj> {};

TEST_P(DamagedStartup, SaysWhatIsWrongAndChangesNoFile)
{
    const Sluchaj& c = GetParam();
    if (c.nuzhenRoot && ::geteuid() != 0)
        GTEST_SKIP() << "making a device node needs root; the tests run as uid " << ::geteuid();
    Ustanovka u;
    p::zapolnenie(u);
    c.povredit(u);
    const auto prezhde = p::snimok(u);
    struct stat celDo {};
    if (!c.cel.empty()) {
        ASSERT_EQ(::stat((u / c.cel).c_str(), &celDo), 0);
    }

    Itog itog;
    if (c.nedostupen) {
        UnprivilegedUser kto;
        p::otdat(u, kto);
        const std::string tekst = kto.run([&] {
            if (::access((u / "config.ini").c_str(), R_OK) != 0)
                return std::string("exception: the installation is not readable by the user");
            std::string vmeste;
            for (const std::string& t : zapuskIVyhod(u).teksty)
                vmeste += t + '\x1e';
            return vmeste;
        });
        ASSERT_EQ(tekst.rfind("exception:", 0), std::string::npos) << tekst;
        for (size_t nachalo = 0, konec; (konec = tekst.find('\x1e', nachalo)) != std::string::npos;
             nachalo = konec + 1)
            itog.teksty.push_back(tekst.substr(nachalo, konec - nachalo));
    } else {
        itog = zapuskIVyhod(u);
    }

    std::string pokazano;
    for (const std::string& t : itog.teksty)
        pokazano += "\n  " + t;
    if (c.vSoobshchenii.empty()) {
        EXPECT_TRUE(itog.teksty.empty()) << pokazano;
    } else {
        bool najdeno = false;
        for (const std::string& t : itog.teksty) {
            bool vse = true;
            for (const std::string& chast : c.vSoobshchenii)
                vse = vse && t.find(chast) != std::string::npos;
            najdeno = najdeno || vse;
        }
        EXPECT_TRUE(najdeno) << "no message holds all of the expected texts; shown:" << pokazano;
    }
    if (c.spisok) {
        EXPECT_TRUE(itog.spisok);
    }

    // Nothing is said to be missing, and made, but what is missing.
    if (c.sozdany.empty()) {
        for (const std::string& t : itog.teksty)
            EXPECT_EQ(t.find("сейчас он будет создан"), std::string::npos) << t;
    }

    auto izmeneny = p::razlichija(prezhde, p::snimok(u));
    EXPECT_EQ(izmeneny, c.sozdany);
    for (const std::string& imja : c.sozdany)
        EXPECT_EQ(std::filesystem::file_size(u / imja), 0u) << imja;
    if (c.nuzhenRoot) {
        struct stat uzel {};
        for (const char* gde : {"zero", "Bazy/zero"})
            if (::lstat((u / gde).c_str(), &uzel) == 0) {
                EXPECT_TRUE(S_ISCHR(uzel.st_mode)) << gde << " is a device node no more";
            }
    }
    if (!c.cel.empty()) {
        // The write-back replaced the file the link leads to (a new file in its place) and kept
        // the link, which the picture above shows unchanged.
        struct stat celPosle {};
        ASSERT_EQ(::stat((u / c.cel).c_str(), &celPosle), 0);
        EXPECT_NE(celPosle.st_ino, celDo.st_ino) << c.cel << " was not written";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStartup, testing::ValuesIn(sluchai()),
                         [](const testing::TestParamInfo<Sluchaj>& info) {
                             return info.param.imja;
                         });

}  // namespace
