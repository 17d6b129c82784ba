// config.ini: the key scan of the start-up and the file it reads or creates.
#include "app/main/config.h"
#include "app/main/startup.h"
#include "platform/os/errors.h"
#include "platform/vcl/scripted_dialogs.h"
#include "tests/app/main/fixture.h"

#include <gtest/gtest.h>

namespace {

// One scan case: the lines, then the expected path, documents and output folders, the interface
// number, the panel flag and the position mode.
struct KonfigCase {
    const char* name;
    std::vector<std::string> stroki;
    std::string put, dok, vyvod;
    int interfejs;
    bool panel;
    int rezhimDolzhnostej;
};

// Test output names a case, not the bytes of its parameter.
void PrintTo(const KonfigCase& c, std::ostream* out)
{
    *out << c.name;
}

class KonfigScan : public testing::TestWithParam<KonfigCase> {};

TEST_P(KonfigScan, TakesTheKeysInTheirOrderOnly)
{
    const KonfigCase& c = GetParam();
    app::Konfiguracija konf;
    // razborKonfiguracii fills konf from the lines. The view line is kept raw in strokaVida and is
    // read by the two helpers below.
    app::razborKonfiguracii(c.stroki, konf);
    EXPECT_EQ(konf.konfigPut, c.put);
    EXPECT_EQ(konf.konfigDok, c.dok);
    EXPECT_EQ(konf.konfigVyvod, c.vyvod);
    EXPECT_EQ(konf.konfigInterfejs, c.interfejs);
    // The view's first character sets the panel and its second sets the position mode. So "10"
    // gives a panel and mode 0, "01" no panel and mode 1, and "1" alone a panel and mode 0.
    EXPECT_EQ(app::panelProsmotraPokazana(konf.strokaVida), c.panel);
    EXPECT_EQ(app::rezhimDolzhnostejIzVida(konf.strokaVida), c.rezhimDolzhnostej);
}

// The full layout, with every key in its order; only the interface and view values vary.
const std::vector<std::string> kPolnyj(const std::string& interfejs, const std::string& vid)
{
    return {"[PUT]", "/d/Osnova.dbf", "[DOK]",   "/p/",   "[VYVOD]",
            "/v/",   "[INTERFACE]",   interfejs, "[VID]", vid};
}

// In DokBeforePut, DOK is read but the PUT and VID that follow it are not. In
// KeysAreCaseSensitive, "[put]" is no key and the VID after it is not taken either. In
// ValuesUntrimmed, the blanks stay, and the view "1 " gives a panel with mode 0 because its second
// character is a blank.
INSTANTIATE_TEST_SUITE_P(
    Layouts, KonfigScan,
    testing::Values(
        KonfigCase{
            "Zentaf",
            {"[PUT]", "/d/Osnova.dbf", "[DOK]", "/p/", "[VYVOD]", "/v/", "[PANEL_PROSM]", "0"},
            "/d/Osnova.dbf",
            "/p/",
            "/v/",
            0,
            false,
            0},
        KonfigCase{"Full10", kPolnyj("0", "10"), "/d/Osnova.dbf", "/p/", "/v/", 0, true, 0},
        KonfigCase{"Full11", kPolnyj("0", "11"), "/d/Osnova.dbf", "/p/", "/v/", 0, true, 1},
        KonfigCase{"Full01", kPolnyj("0", "01"), "/d/Osnova.dbf", "/p/", "/v/", 0, false, 1},
        KonfigCase{"OneCharacterView", kPolnyj("0", "1"), "/d/Osnova.dbf", "/p/", "/v/", 0, true,
                   0},
        KonfigCase{"PayrollClerk", kPolnyj("7", "00"), "/d/Osnova.dbf", "/p/", "/v/", 7, false, 0},
        KonfigCase{"NoViewLine",
                   {"[PUT]", "/d/O.dbf", "[DOK]", "/p/", "[VYVOD]", "/v/"},
                   "/d/O.dbf",
                   "/p/",
                   "/v/",
                   0,
                   false,
                   0},
        KonfigCase{"DokBeforePut",
                   {"[DOK]", "/p/", "[PUT]", "/d/O.dbf", "[VID]", "11"},
                   "",
                   "/p/",
                   "",
                   0,
                   false,
                   0},
        KonfigCase{
            "KeysAreCaseSensitive", {"[put]", "/d/O.dbf", "[VID]", "11"}, "", "", "", 0, false, 0},
        KonfigCase{"ValuesUntrimmed",
                   {"[PUT]", " /d/O.dbf  ", "[VID]", "1 "},
                   " /d/O.dbf  ",
                   "",
                   "",
                   0,
                   true,
                   0},
        KonfigCase{"Empty", {}, "", "", "", 0, false, 0}),
    [](const testing::TestParamInfo<KonfigCase>& info) { return std::string(info.param.name); });

class KonfigFile : public testing::Test {
protected:
    // ust sets up an installation folder, and SetUp points the program folder at it.
    fixture::Ustanovka ust;
    app::Sostojanie s;
    ScriptedDialogs dialogi;
    // For the fixture's lifetime, dialogs go to the scripted service so their messages and errors
    // can be checked.
    ScopedDialogService podmena{dialogi};
    void SetUp() override { s.papkaProgrammy = ust.papka(); }
};

TEST_F(KonfigFile, LfAndCrLfReadAlike)
{
    // Each round rewrites config.ini with the given line ending, and both endings must give the
    // same values.
    for (const char* konec : {"\r\n", "\n"}) {
        ust.konfig({"[PUT]", "/d/O.dbf", "[DOK]", "/p/", "[VYVOD]", "/v/", "[INTERFACE]", "1",
                    "[VID]", "10"},
                   konec);
        std::string vid = app::chtenieKonfiguracii(s);
        EXPECT_EQ(s.konfig.konfigPut, "/d/O.dbf") << konec;
        EXPECT_EQ(s.konfig.konfigVyvod, "/v/");
        EXPECT_EQ(s.konfig.konfigInterfejs, 1);
        EXPECT_EQ(vid, "10");
    }
    // Neither round showed a dialog.
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(KonfigFile, MissingFileIsAnnouncedAndCreatedEmpty)
{
    // When config.ini is missing, the reader announces it once, creates an empty file and leaves
    // every value empty.
    std::filesystem::remove(ust / "config.ini");
    std::string vid = app::chtenieKonfiguracii(s);
    EXPECT_EQ(dialogi.messages(),
              std::vector<std::string>{"Не найден файл Config.ini, сейчас он будет создан"});
    EXPECT_TRUE(std::filesystem::exists(ust / "config.ini"));
    EXPECT_EQ(std::filesystem::file_size(ust / "config.ini"), 0u);
    EXPECT_EQ(s.konfig.konfigPut, "");
    EXPECT_EQ(vid, "");
}

TEST_F(KonfigFile, FoundWithoutRegardToCase)
{
    // A file renamed to a different case is still found, and the fixture's default content yields
    // the path of Osnova.dbf.
    std::filesystem::rename(ust / "config.ini", ust / "Config.INI");
    app::chtenieKonfiguracii(s);
    EXPECT_TRUE(dialogi.shown().empty());
    EXPECT_EQ(s.konfig.konfigPut, ust.bazy("Osnova.dbf"));
}

TEST_F(KonfigFile, NonIntegerInterfaceRaisesAndKeepsTheValuesBeforeIt)
{
    ust.konfig({"[PUT]", "/d/O.dbf", "[DOK]", "/p/", "[VYVOD]", "/v/", "[INTERFACE]", "odin",
                "[VID]", "10"});
    // The non-integer interface line throws ConversionError. The path and output read before it
    // stay set, and the interface stays 0.
    EXPECT_THROW(app::chtenieKonfiguracii(s), os::ConversionError);
    EXPECT_EQ(s.konfig.konfigPut, "/d/O.dbf");
    EXPECT_EQ(s.konfig.konfigVyvod, "/v/");
    EXPECT_EQ(s.konfig.konfigInterfejs, 0);
}

TEST_F(KonfigFile, SettingsWriterIsReadBackByTheScan)
{
    // strokaVida is left empty here; the writer takes the panel flag and the position mode as its
    // last two arguments.
    app::Konfiguracija konf{"/d/Осн.dbf", "/p/", "/v/", 1, ""};
    app::zapisKonfiguracii(ust / "config.ini", konf, true, 1);
    // The writer emits CRLF lines in the scan's key order. Panel true and mode 1 become the view
    // "11", and the Cyrillic part of the path is written as the bytes shown.
    EXPECT_EQ(
        fixture::bajty(ust / "config.ini"),
        "[PUT]\r\n/d/\xCE\xF1\xED.dbf\r\n[DOK]\r\n/p/\r\n[VYVOD]\r\n/v/\r\n[INTERFACE]\r\n1\r\n"
        "[VID]\r\n11\r\n");
    std::string vid = app::chtenieKonfiguracii(s);
    // The reader turns those bytes back into the same path.
    EXPECT_EQ(s.konfig.konfigPut, "/d/Осн.dbf");
    EXPECT_EQ(s.konfig.konfigInterfejs, 1);
    EXPECT_EQ(vid, "11");
}

}  // namespace
