// config.ini: the key scan of the start-up and the file it reads or creates.
#include "app/main/startup.h"
#include "app/model/config.h"
#include "platform/os/errors.h"
#include "platform/vcl/scripted_dialogs.h"
#include "tests/app/main/fixture.h"

#include <gtest/gtest.h>

namespace {

// One expected scan: the lines fed in, the three paths, the interface number, and the two values
// derived from the view line.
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

// Each case feeds its lines to razborKonfiguracii. The test then checks the stored fields and what
// panelProsmotraPokazana and rezhimDolzhnostejIzVida make of strokaVida.
class KonfigScan : public testing::TestWithParam<KonfigCase> {};

TEST_P(KonfigScan, TakesTheKeysInTheirOrderOnly)
{
    const KonfigCase& c = GetParam();
    app::Konfiguracija konf;
    app::razborKonfiguracii(c.stroki, konf);
    EXPECT_EQ(konf.konfigPut, c.put);
    EXPECT_EQ(konf.konfigDok, c.dok);
    EXPECT_EQ(konf.konfigVyvod, c.vyvod);
    EXPECT_EQ(konf.konfigInterfejs, c.interfejs);
    EXPECT_EQ(app::panelProsmotraPokazana(konf.strokaVida), c.panel);
    EXPECT_EQ(app::rezhimDolzhnostejIzVida(konf.strokaVida), c.rezhimDolzhnostej);
}

// kPolnyj gives a complete layout in the key order the scan takes, varying only the [INTERFACE]
// value and the [VID] line.
const std::vector<std::string> kPolnyj(const std::string& interfejs, const std::string& vid)
{
    return {"[PUT]", "/d/Osnova.dbf", "[DOK]",   "/p/",   "[VYVOD]",
            "/v/",   "[INTERFACE]",   interfejs, "[VID]", vid};
}

// In these cases, a '1' as the first character of the view line shows the panel ("10", "11", "1"),
// and a '1' as the second character gives mode 1 ("11", "01"); a missing view line gives false and
// 0. Keys match case-sensitively, values keep their spaces, and in DokBeforePut only the [DOK]
// value is taken.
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

// The fixture provides an installation folder with its config.ini and a state pointing at that
// folder. It also installs scripted dialogs for its lifetime, so a test can read which messages
// were raised.
class KonfigFile : public testing::Test {
protected:
    fixture::Ustanovka ust;
    app::Sostojanie s;
    ScriptedDialogs dialogi;
    // podmena is declared after dialogi, so it is built after, and destroyed before, the dialogs
    // it refers to.
    ScopedDialogService podmena{dialogi};
    // chtenieKonfiguracii looks for config.ini in papkaProgrammy.
    void SetUp() override { s.papkaProgrammy = ust.papka(); }
};

TEST_F(KonfigFile, LfAndCrLfReadAlike)
{
    // CRLF and LF line endings must give the same values and raise no dialog.
    for (const char* konec : {"\r\n", "\n"}) {
        ust.konfig({"[PUT]", "/d/O.dbf", "[DOK]", "/p/", "[VYVOD]", "/v/", "[INTERFACE]", "1",
                    "[VID]", "10"},
                   konec);
        // chtenieKonfiguracii fills s.konfig and returns the raw [VID] line.
        std::string vid = app::chtenieKonfiguracii(s);
        EXPECT_EQ(s.konfig.konfigPut, "/d/O.dbf") << konec;
        EXPECT_EQ(s.konfig.konfigVyvod, "/v/");
        EXPECT_EQ(s.konfig.konfigInterfejs, 1);
        EXPECT_EQ(vid, "10");
    }
    EXPECT_TRUE(dialogi.shown().empty());
}

// A missing file gives one message, after which an empty config.ini is created and every value
// stays empty.
TEST_F(KonfigFile, MissingFileIsAnnouncedAndCreatedEmpty)
{
    std::filesystem::remove(ust / "config.ini");
    std::string vid = app::chtenieKonfiguracii(s);
    EXPECT_EQ(dialogi.messages(),
              std::vector<std::string>{"Не найден файл Config.ini, сейчас он будет создан"});
    EXPECT_TRUE(std::filesystem::exists(ust / "config.ini"));
    EXPECT_EQ(std::filesystem::file_size(ust / "config.ini"), 0u);
    EXPECT_EQ(s.konfig.konfigPut, "");
    EXPECT_EQ(vid, "");
}

// Under the name Config.INI the file is still found: no message appears, and konfigPut comes from
// the installation's own file.
TEST_F(KonfigFile, FoundWithoutRegardToCase)
{
    std::filesystem::rename(ust / "config.ini", ust / "Config.INI");
    app::chtenieKonfiguracii(s);
    EXPECT_TRUE(dialogi.shown().empty());
    EXPECT_EQ(s.konfig.konfigPut, ust.bazy("Osnova.dbf"));
}

// A non-integer [INTERFACE] raises ConversionError. The paths read before it are kept, and
// konfigInterfejs stays 0.
TEST_F(KonfigFile, NonIntegerInterfaceRaisesAndKeepsTheValuesBeforeIt)
{
    ust.konfig({"[PUT]", "/d/O.dbf", "[DOK]", "/p/", "[VYVOD]", "/v/", "[INTERFACE]", "odin",
                "[VID]", "10"});
    EXPECT_THROW(app::chtenieKonfiguracii(s), os::ConversionError);
    EXPECT_EQ(s.konfig.konfigPut, "/d/O.dbf");
    EXPECT_EQ(s.konfig.konfigVyvod, "/v/");
    EXPECT_EQ(s.konfig.konfigInterfejs, 0);
}

TEST_F(KonfigFile, SettingsWriterIsReadBackByTheScan)
{
    app::Konfiguracija konf{"/d/Осн.dbf", "/p/", "/v/", 1, ""};
    // zapisKonfiguracii writes the five keys with CRLF endings and the path in Windows-1251 bytes.
    // It builds the view line from the flag and the mode, so true and 1 give "11".
    app::zapisKonfiguracii(ust / "config.ini", konf, true, 1);
    EXPECT_EQ(
        fixture::bajty(ust / "config.ini"),
        "[PUT]\r\n/d/\xCE\xF1\xED.dbf\r\n[DOK]\r\n/p/\r\n[VYVOD]\r\n/v/\r\n[INTERFACE]\r\n1\r\n"
        "[VID]\r\n11\r\n");
    // Read back, the path comes out as it was given, along with the view line "11".
    std::string vid = app::chtenieKonfiguracii(s);
    EXPECT_EQ(s.konfig.konfigPut, "/d/Осн.dbf");
    EXPECT_EQ(s.konfig.konfigInterfejs, 1);
    EXPECT_EQ(vid, "11");
}

// A refused case must raise FormatError naming the file and "UTF-8", and leave konfigPut empty. An
// accepted case must give the expected path and, once written back by zapisKonfiguracii, be read
// again with equal values.
TEST_F(KonfigFile, ThePathsTakenDecideTheCodePageSoAFileTakenIsTakenAgainOnceWritten)
{
    // Windows-1251 and UTF-8 are told apart by the paths the scan takes, which are the bytes the
    // settings write back; what stands in other lines cannot make a file pass that its own
    // write-back then fails, nor fail a file whose paths read right.
    struct Case {
        const char* what;
        std::string bajty;
        bool otkazano;  // refused as UTF-8
        std::string put;
    };
    // kHvost is the ASCII remainder after [PUT] that several cases share.
    const std::string kHvost =
        "[DOK]\r\n/p/\r\n[VYVOD]\r\n/v/\r\n[INTERFACE]\r\n1\r\n[VID]\r\n10\r\n";
    // A path in Windows-1251 bytes is taken even when an ignored line holds UTF-8 Cyrillic. A
    // UTF-8 path is refused even when other lines hold bytes UTF-8 lacks, or when [INTERFACE] is
    // not an integer; only FormatError is caught, so a ConversionError there would fail the case.
    // A leading byte-order mark is refused too.
    const Case cases[] = {
        {"Windows-1251 path", "[PUT]\r\n/d/\xCA\xE0\xE4\xF0\xFB/O.dbf\r\n" + kHvost, false,
         "/d/Кадры/O.dbf"},
        {"Windows-1251 path, UTF-8 Cyrillic in a line not taken",
         "[PUT]\r\n/d/\xCA\xE0\xE4\xF0\xFB/O.dbf\r\n" + kHvost + "\xD0\x9A\xD0\xB0\r\n", false,
         "/d/Кадры/O.dbf"},
        {"plain path, UTF-8 Cyrillic in a line not taken",
         "[PUT]\r\n/d/O.dbf\r\n" + kHvost + "\xD0\x9A\xD0\xB0\xD0\xB4\xD1\x80\xD1\x8B\r\n", false,
         "/d/O.dbf"},
        {"UTF-8 path", "[PUT]\r\n/d/\xD0\x9A\xD0\xB0\xD0\xB4\xD1\x80\xD1\x8B/O.dbf\r\n" + kHvost,
         true, ""},
        {"UTF-8 path, a byte UTF-8 lacks in a line not taken",
         "[PUT]\r\n\xD1\x97.d\r\n[DOK]\r\n/\n\xF7\r\n[INTERFACE]\r\n1\r\n[VID]\r\n05\r\n", true,
         ""},
        {"UTF-8 path and a non-integer [INTERFACE]",
         "[PUT]\r\n/d/\xD0\x9A\xD0\xB0/O.dbf\r\n[INTERFACE]\r\nodin\r\n", true, ""},
        {"byte-order mark", "\xEF\xBB\xBF[PUT]\r\n/d/O.dbf\r\n" + kHvost, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // s is reused across cases, so a refused read must leave konfigPut empty even after an
        // earlier case set it.
        fixture::zapisatBajty(ust / "config.ini", c.bajty);
        if (c.otkazano) {
            try {
                app::chtenieKonfiguracii(s);
                ADD_FAILURE() << "taken";
            } catch (const os::FormatError& oshibka) {
                EXPECT_NE(std::string(oshibka.what()).find(ust / "config.ini"), std::string::npos);
                EXPECT_NE(std::string(oshibka.what()).find("UTF-8"), std::string::npos);
            }
            EXPECT_EQ(s.konfig.konfigPut, "");
            continue;
        }
        // prochitat turns any os::Error into a test failure and reports whether the read
        // succeeded, so the case stops instead of checking stale values.
        auto prochitat = [&] {
            try {
                app::chtenieKonfiguracii(s);
                return true;
            } catch (const os::Error& oshibka) {
                ADD_FAILURE() << oshibka.what();
                return false;
            }
        };
        if (!prochitat())
            continue;
        EXPECT_EQ(s.konfig.konfigPut, c.put);
        // Written back as the settings write it, it is taken again with the same values.
        const app::Konfiguracija prochitannaja = s.konfig;
        // The file is written back with mode 0. Only the paths and the interface number are
        // compared afterwards, not the view line.
        app::zapisKonfiguracii(ust / "config.ini", prochitannaja, true, 0);
        if (!prochitat())
            continue;
        EXPECT_EQ(s.konfig.konfigPut, prochitannaja.konfigPut);
        EXPECT_EQ(s.konfig.konfigDok, prochitannaja.konfigDok);
        EXPECT_EQ(s.konfig.konfigVyvod, prochitannaja.konfigVyvod);
        EXPECT_EQ(s.konfig.konfigInterfejs, prochitannaja.konfigInterfejs);
    }
}

}  // namespace
