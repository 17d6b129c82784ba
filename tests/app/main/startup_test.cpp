// Korvel's start-up and exit in a scratch program folder.
#include "tests/app/main/korvel_fixture.h"
#include "tests/support/gui.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <set>

namespace {

using fixture::Ustanovka;

// Expected as the only start-up message, or the last one, in the three cases where config.ini is
// empty, missing, or has its keys in another order than the full layout.
const char* const kNetBaz = "Не найдены базы! Настройте программу.";

// Gives the main table two records, codes 1 and 2, so list row 1 is Петров with code 1 and row 2
// has code 2. Most tests below rely on that order, and on a filled list of 3 rows: the caption row
// plus two employees.
void dvaSotrudnika(Ustanovka& u)
{
    u.dannye("Osnova.dbf", {{{"KOD", "1"}, {"FIO", "Петров Пётр Петрович"}},
                            {{"KOD", "2"}, {"FIO", "Сидорова Анна Ивановна"}}});
}

// One start-up scenario: the preparation run on the scratch folder before Korvel starts, and the
// outcome expected after start-up.
struct StartCase {
    const char* name;
    std::function<void(Ustanovka&)> podgotovka;
    // Compared as a whole vector against the informational messages, so the order counts and any
    // extra message fails the case.
    std::vector<std::string> soobshchenija;
    // Number of error boxes. A nonzero count means start-up stopped early, and then the panel, the
    // positions mode and the window bounds are left unchecked.
    size_t oshibok;
    bool panel;
    bool kadrovik;  // the personnel officer's interface
    int rezhimDolzhnostej;
    bool osnovaZagruzhena;
    int strokSpiska;  // rows of the filled list, caption row included; 0: not filled
};

// Test output names a case, not the bytes of its parameter.
void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

// Carries no setup of its own: each test builds its own scratch folder, and starts Korvel on it.
class Startup : public testing::TestWithParam<StartCase> {};

// Korvel starts inside its constructor, so every check reads the state that start-up left behind.
TEST_P(Startup, ReadsTheConfigurationAndLoadsTheTables)
{
    const StartCase& c = GetParam();
    Ustanovka u;
    dvaSotrudnika(u);
    // Runs after dvaSotrudnika, so a case can remove or replace the main table that was just
    // written (MissingMainTable does).
    c.podgotovka(u);
    Korvel k(u);
    EXPECT_EQ(k.dialogi.messages(), c.soobshchenija);
    EXPECT_EQ(k.dialogi.errors().size(), c.oshibok);
    TForm1& f = *k.form1;
    // Also where the start-up stopped early, the menus follow the interface in force and the
    // preview item names the opposite of the panel's state.
    EXPECT_EQ(f.N6->Visible(), c.kadrovik);
    EXPECT_EQ(f.SpeedButton8->Visible(), c.kadrovik);
    EXPECT_EQ(f.SpeedButton9->Visible(), c.kadrovik);
    EXPECT_EQ(f.N7->Visible(), !c.kadrovik);
    // Follows the panel's actual visibility rather than c.panel, so this check also holds when
    // start-up stopped before the view line was read.
    EXPECT_EQ(f.N2_9->Caption(), f.Panel1->Visible() ? "Убрать панель предпросмотра"
                                                     : "Показать панель предпросмотра");
    if (c.oshibok == 0) {
        // The view line was applied.
        EXPECT_EQ(f.Panel1->Visible(), c.panel);
        EXPECT_EQ(k.s.rezhimDolzhnostej, c.rezhimDolzhnostej);
        // The window is placed at the top left, full width, screen height less 30.
        EXPECT_EQ(f.Left(), 0);
        EXPECT_EQ(f.Top(), 0);
        EXPECT_EQ(f.Width(), Screen->Width());
        // For example, on a screen 1080 pixels high the window is 1050 high.
        EXPECT_EQ(f.Height(), Screen->Height() - 30);
    }
    EXPECT_EQ(k.s.tablOsnova.zagruzhena(), c.osnovaZagruzhena);
    // A count of 3 is the caption row plus the two employees. PayrollClerk loads the main table
    // but expects 0, so its list stays empty at Cells(1, 1).
    if (c.strokSpiska > 0) {
        EXPECT_EQ(f.StringGrid1->RowCount(), c.strokSpiska);
        EXPECT_EQ(f.StringGrid1->Cells(1, 0), "Ф.И.О.");
        EXPECT_EQ(f.StringGrid1->Cells(1, 1), "Петров Пётр Петрович");
    } else {
        EXPECT_EQ(f.StringGrid1->Cells(1, 1), "");
    }
    // Holds in every case, whether or not the list was filled.
    EXPECT_EQ(k.s.spisokKodov, "-1");
    EXPECT_FALSE(k.s.tekKod.has_value());  // the first fill selects nobody
    EXPECT_TRUE(k.form1->Caption() == "Korvel (релиз 1.0.9)");
}

// Key and value alternate. This layout has no [INTERFACE] or [VID] lines, and its case expects the
// personnel interface, positions mode 0, and the panel hidden by [PANEL_PROSM] 0.
std::vector<std::string> zentaf(const Ustanovka& u)
{
    return {"[PUT]",   u.bazy("Osnova.dbf"), "[DOK]",         u / "Shablony/",
            "[VYVOD]", u / "Vyhod/",         "[PANEL_PROSM]", "0"};
}

// Field order in each StartCase: name, preparation, messages, error count, panel, personnel
// interface, positions mode, main table loaded, list rows. In the konfigNastroek cases, the first
// digit of the second argument matches the panel and the second digit matches the mode: "10" gives
// panel shown and mode 0, "11" panel shown and mode 1, "01" panel hidden and mode 1.
// NonIntegerInterface and MissingMainTable each expect one error box and an unloaded main table.
// The last lambda names each generated test after its case, so the names must be unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, Startup,
    testing::Values(
        StartCase{"ZentafLayout",
                  [](Ustanovka& u) { u.konfig(zentaf(u)); },
                  {},
                  0,
                  false,
                  true,
                  0,
                  true,
                  3},
        StartCase{"FullLayoutPanelShown",
                  [](Ustanovka& u) { u.konfigNastroek("0", "10"); },
                  {},
                  0,
                  true,
                  true,
                  0,
                  true,
                  3},
        StartCase{"FullLayoutDropDownPositions",
                  [](Ustanovka& u) { u.konfigNastroek("0", "11"); },
                  {},
                  0,
                  true,
                  true,
                  1,
                  true,
                  3},
        StartCase{"PayrollClerk",
                  [](Ustanovka& u) { u.konfigNastroek("1", "01"); },
                  {},
                  0,
                  false,
                  false,
                  1,
                  true,
                  0},
        StartCase{"LfLineEnds",
                  [](Ustanovka& u) {
                      // The full layout written with "\n" as the line separator. It expects the
                      // same result as FullLayoutPanelShown.
                      u.konfig({"[PUT]", u.bazy("Osnova.dbf"), "[DOK]", u / "Shablony/", "[VYVOD]",
                                u / "Vyhod/", "[INTERFACE]", "0", "[VID]", "10"},
                               "\n");
                  },
                  {},
                  0,
                  true,
                  true,
                  0,
                  true,
                  3},
        StartCase{
            "KeysOutOfOrder",
            [](Ustanovka& u) {
                // Holds the same [PUT] path as the other cases, yet the main table stays unloaded
                // and kNetBaz is shown.
                u.konfig({"[DOK]", u / "Shablony/", "[PUT]", u.bazy("Osnova.dbf"), "[VID]", "10"});
            },
            {kNetBaz},
            0,
            false,
            true,
            0,
            false,
            0},
        StartCase{"EmptyConfig",
                  [](Ustanovka& u) { u.konfig({}); },
                  {kNetBaz},
                  0,
                  false,
                  true,
                  0,
                  false,
                  0},
        StartCase{"MissingConfig",
                  [](Ustanovka& u) { std::filesystem::remove(u / "config.ini"); },
                  {"Не найден файл Config.ini, сейчас он будет создан", kNetBaz},
                  0,
                  false,
                  true,
                  0,
                  false,
                  0},
        StartCase{"NonIntegerInterface",
                  [](Ustanovka& u) { u.konfigNastroek("кадры", "10"); },
                  {},
                  1,
                  false,
                  true,
                  0,
                  false,
                  0},
        StartCase{"MissingMainTable",
                  [](Ustanovka& u) { std::filesystem::remove(u.bazy("Osnova.dbf")); },
                  {},
                  1,
                  false,
                  true,
                  0,
                  false,
                  0}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// No dvaSotrudnika here, so the main table has no records. The list is hidden, yet all ten data
// tables still load.
TEST(StartupSteps, EmptyMainTableHidesTheListAndLoadsEveryTable)
{
    Ustanovka u;
    Korvel k(u);
    EXPECT_FALSE(k.form1->StringGrid1->Visible());
    // The ten data tables. The settings tables Stolb, Konstanty and Pechat are checked in other
    // tests.
    for (const app::Tablica* t :
         {&k.s.tablOsnova, &k.s.tablOtdel, &k.s.tablDolzh, &k.s.tablSemja, &k.s.tablTrud,
          &k.s.tablPassport, &k.s.tablObraz, &k.s.tablVoen, &k.s.tablDopoln, &k.s.tablTipDok})
        EXPECT_TRUE(t->zagruzhena());
}

// Each missing settings table is announced in the order Stolb, Konstanty, Pechat, and is then left
// on disk as a zero-byte file.
TEST(StartupSteps, MissingSettingsTablesAreAnnouncedAndCreatedEmpty)
{
    Ustanovka u;
    dvaSotrudnika(u);
    for (const char* imja : {"Stolb", "Konstanty", "Pechat"})
        std::filesystem::remove(u / imja);
    Korvel k(u);
    EXPECT_EQ(k.dialogi.messages(),
              (std::vector<std::string>{"Не найден файл Stolb, сейчас он будет создан",
                                        "Не найден файл Konstanty, сейчас он будет создан",
                                        "Не найден файл Pechat, сейчас он будет создан"}));
    for (const char* imja : {"Stolb", "Konstanty", "Pechat"})
        EXPECT_EQ(std::filesystem::file_size(u / imja), 0u) << imja;
    EXPECT_TRUE(k.s.stolbcy.empty());
    // An empty Konstanty gives no additional fields.
    EXPECT_EQ(k.s.chisloDopPolej, 0);  // not -7
    // The list has the marker column only, one row per employee.
    EXPECT_EQ(k.form1->StringGrid1->ColCount(), 1);
    EXPECT_EQ(k.form1->StringGrid1->RowCount(), 3);
}

// Stolb has two column rows and Konstanty nine empty records. Nine records give two additional
// fields here, while the empty Konstanty in the test above gives zero.
TEST(StartupSteps, SettingsTablesGiveColumnsAndAdditionalFields)
{
    Ustanovka u;
    u.stolb({{{"STOLB_GRID", "Таб №"},
              {"SHIRINA", "10"},
              {"POLE_BAZY", "NOM"},
              {"NOMER_BAZY", "1"},
              {"POKAZ", "1"}},
             {{"STOLB_GRID", "Паспорт"},
              {"SHIRINA", "20"},
              {"POLE_BAZY", "PASSPORT"},
              {"NOMER_BAZY", "2"},
              {"POKAZ", "0"}}});
    std::vector<fixture::Zapis> konstanty(9);
    u.nastrojka("Konstanty", konstanty);
    Korvel k(u);
    // Stops the test before stolbcy[1] could be read out of range.
    ASSERT_EQ(k.s.stolbcy.size(), 2u);
    EXPECT_EQ(k.s.stolbcy[1].stolbGrid, "Паспорт");
    // SHIRINA is turned into an int. NOMER_BAZY and POKAZ stay strings, "2" and "0".
    EXPECT_EQ(k.s.stolbcy[1].shirinaStolbca, 20);
    EXPECT_EQ(k.s.stolbcy[1].poleBazy, "PASSPORT");
    EXPECT_EQ(k.s.stolbcy[1].nomerBazy, "2");
    EXPECT_EQ(k.s.stolbcy[1].pokazStolbca, "0");
    EXPECT_EQ(k.s.chisloDopPolej, 2);
}

// A bad value in config.ini or Stolb ends the start-up with an error that names the file; the
// settings tables after it stay unloaded, so that no save can write them empty.
TEST(StartupSteps, BadValuesAreReportedWithTheirFile)
{
    // A preparation that plants one bad value, the fragments the single error text must contain,
    // and whether Stolb counts as loaded. In the Interface case config.ini fails before Stolb is
    // read. In the Width case it is Stolb's own second row that fails, and Stolb is still expected
    // loaded.
    struct Case {
        const char* name;
        std::function<void(Ustanovka&)> podgotovka;
        std::vector<std::string> vSoobshchenii;
        bool stolbZagruzhen;
    } cases[] = {
        {"Interface",
         [](Ustanovka& u) { u.konfigNastroek("1x", "10"); },
         {"config.ini", "[INTERFACE]", "«1x»"},
         false},
        {"Width",
         [](Ustanovka& u) {
             u.stolb({{{"STOLB_GRID", "Ф.И.О."},
                       {"SHIRINA", "20"},
                       {"POLE_BAZY", "FIO"},
                       {"NOMER_BAZY", "1"},
                       {"POKAZ", "1"}},
                      {{"STOLB_GRID", "Таб №"},
                       {"SHIRINA", "ш"},
                       {"POLE_BAZY", "NOM"},
                       {"NOMER_BAZY", "1"},
                       {"POKAZ", "1"}}});
         },
         {"Stolb", "SHIRINA", "«ш»"},
         true},
    };
    for (const Case& c : cases) {
        Ustanovka u;
        dvaSotrudnika(u);
        c.podgotovka(u);
        Korvel k(u);
        // Asserted rather than expected, because errors()[0] is read just below.
        ASSERT_EQ(k.dialogi.errors().size(), 1u) << c.name;
        // Each fragment is looked up on its own: the file name, the key or field, and the value in
        // «» quotes.
        for (const std::string& chast : c.vSoobshchenii)
            EXPECT_NE(k.dialogi.errors()[0].find(chast), std::string::npos)
                << c.name << ": " << k.dialogi.errors()[0];
        EXPECT_EQ(k.s.tablStolb.zagruzhena(), c.stolbZagruzhen) << c.name;
        EXPECT_FALSE(k.s.tablKonstanty.zagruzhena()) << c.name;
        EXPECT_FALSE(k.s.tablPechat.zagruzhena()) << c.name;
        EXPECT_FALSE(k.s.tablOsnova.zagruzhena()) << c.name;
    }
}

// A file named zentaf in the program folder is gone once start-up ends. Its content only makes the
// file exist.
TEST(StartupSteps, ConfiguratorIsDeleted)
{
    Ustanovka u;
    fixture::zapisatBajty(u / "zentaf", "#!/bin/sh\n");
    Korvel k(u);
    EXPECT_FALSE(std::filesystem::exists(u / "zentaf"));
}

// A table that cannot be read: the error box names it, the tables after it stay unloaded and
// no later save writes them.
TEST(StartupSteps, UnreadableDataTableStopsTheLoadAndIsNeverWritten)
{
    // Two ways trud.dbf cannot be read: it is absent, or it holds fifty 0x7f bytes.
    for (bool otsutstvuet : {true, false}) {
        Ustanovka u;
        dvaSotrudnika(u);
        if (otsutstvuet)
            std::filesystem::remove(u.bazy("trud.dbf"));
        else
            fixture::zapisatBajty(u.bazy("trud.dbf"), std::string(50, '\x7f'));
        // Taken before start-up, so the comparison after the close shows that passport.dbf was
        // never rewritten.
        const std::string passport = fixture::bajty(u.bazy("passport.dbf"));
        Korvel k(u);
        ASSERT_EQ(k.dialogi.errors().size(), 1u);
        EXPECT_NE(k.dialogi.errors()[0].find("trud.dbf"), std::string::npos)
            << k.dialogi.errors()[0];
        // The family table, read before trud.dbf, is loaded. Every table from trud.dbf on is not.
        EXPECT_TRUE(k.s.tablSemja.zagruzhena());
        for (const app::Tablica* t : {&k.s.tablTrud, &k.s.tablPassport, &k.s.tablObraz,
                                      &k.s.tablVoen, &k.s.tablDopoln, &k.s.tablTipDok})
            EXPECT_FALSE(t->zagruzhena());
        EXPECT_EQ(k.form1->StringGrid1->Cells(1, 1), "");  // not filled
        EXPECT_EQ(k.form1->Width(), 708);                  // design bounds kept

        // Sets the deletion flag directly, so the close goes down the ask-and-save path without
        // deleting anybody, and the question is answered yes.
        k.s.flagUdalenija = true;
        k.dialogi.answerYesNo(true);
        k.form1->Close();
        // The close yields exactly one message, and it names passport.dbf. That file's bytes are
        // unchanged.
        ASSERT_EQ(k.dialogi.messages().size(), 1u);
        EXPECT_NE(k.dialogi.messages()[0].find("passport.dbf"), std::string::npos);
        EXPECT_EQ(fixture::bajty(u.bazy("passport.dbf")), passport);
        // trud.dbf stays as it was: still absent, or still holding its unreadable bytes.
        EXPECT_EQ(std::filesystem::exists(u.bazy("trud.dbf")), !otsutstvuet);
    }
}

// The inode of each file: the atomic writer replaces a file by a new one.
std::map<std::string, ino_t> inody(const Ustanovka& u)
{
    // Maps each regular file of the program folder and of the tables folder to its inode, keyed by
    // file name alone.
    std::map<std::string, ino_t> karta;
    for (const auto& papka : {std::filesystem::path(u.papka()), std::filesystem::path(u.bazy())})
        for (const auto& e : std::filesystem::directory_iterator(papka))
            if (e.is_regular_file()) {
                // Zero-initialised, so a failed stat records inode 0.
                struct stat st {};
                ::stat(e.path().c_str(), &st);
                karta[e.path().filename().string()] = st.st_ino;
            }
    return karta;
}

// Lists names that are new in posle or whose inode changed. A file removed since do_ is not
// listed. The map's order makes the result sorted by name, which is why "Osnova.dbf" comes first
// in the expected lists: 'O' sorts before lowercase letters.
std::vector<std::string> izmenennye(const std::map<std::string, ino_t>& do_,
                                    const std::map<std::string, ino_t>& posle)
{
    std::vector<std::string> imena;
    for (const auto& [imja, inod] : posle)
        if (!do_.count(imja) || do_.at(imja) != inod)
            imena.push_back(imja);
    return imena;
}

TEST(Exit, AsksOnlyAfterADeletionAndWritesExactlyTheFiveTables)
{
    // With no deletion, the exit asks nothing and writes nothing. With a deletion answered no,
    // nothing is written. With a deletion answered yes, exactly five tables are replaced.
    struct Case {
        bool udalenie;
        bool otvet;
        std::vector<std::string> zapisany;
    } cases[] = {
        {false, true, {}},
        {true, false, {}},
        {true, true, {"Osnova.dbf", "obraz.dbf", "passport.dbf", "semja.dbf", "trud.dbf"}},
    };
    for (const Case& c : cases) {
        Ustanovka u;
        dvaSotrudnika(u);
        // trud.dbf and passport.dbf each get records with codes 1 and 2, so deleting employee 2
        // shows in them too.
        u.dannye("trud.dbf", {{{"KOD", "1"}}, {{"KOD", "2"}}});
        u.dannye("passport.dbf", {{{"KOD", "1"}}, {{"KOD", "2"}}});
        Korvel k(u);
        // Taken after start-up, so only the writes made by the exit count.
        const auto prezhde = inody(u);
        if (c.udalenie) {
            // Row 2 is the employee with code 2. The queued yes answers the deletion's question.
            k.form1->StringGrid1->setRow(2);
            k.dialogi.answerYesNo(true);
            k.form1->N1_9->Click();
        }
        // The answer to the exit question, queued after the deletion's answer.
        k.dialogi.answerYesNo(c.otvet);
        k.form1->N4->Click();
        // Two questions means the deletion's and the exit's. Without a deletion, the exit asks
        // nothing.
        EXPECT_EQ(k.dialogi.questions().size(), c.udalenie ? 2u : 0u);
        if (c.udalenie) {
            EXPECT_EQ(k.dialogi.questions().back(),
                      "Не смотря на все предупреждения, вы все-таки хотите, чтобы удалённые "
                      "записи исчезли???");
        }
        EXPECT_EQ(izmenennye(prezhde, inody(u)), c.zapisany);
        // The window is hidden in every case, including after a no.
        EXPECT_FALSE(k.form1->Visible());
        if (!c.zapisany.empty()) {
            app::Tablica osnova;
            app::zagruzkaTablicy(osnova, u.bazy("Osnova.dbf"));
            // The remaining record has code 1, so it was code 2 that left both the main table and
            // trud.dbf.
            EXPECT_EQ(osnova.kolZapisej(), 1);
            EXPECT_EQ(app::znachenie(osnova, 1, "KOD"), "1");
            app::Tablica trud;
            app::zagruzkaTablicy(trud, u.bazy("trud.dbf"));
            EXPECT_EQ(trud.kolZapisej(), 1);
        }
    }
}

TEST(Exit, AFailedWriteKeepsTheWindowOpen)
{
    Ustanovka u;
    dvaSotrudnika(u);
    Korvel k(u);
    k.form1->Show();
    k.form1->StringGrid1->setRow(2);
    k.dialogi.answerYesNo(true);
    k.form1->N1_9->Click();
    // The family table's file cannot be replaced: a folder stands under its name.
    std::filesystem::remove(u.bazy("semja.dbf"));
    std::filesystem::create_directory(u.bazy("semja.dbf"));
    k.dialogi.answerYesNo(true);
    k.form1->N4->Click();
    ASSERT_EQ(k.dialogi.errors().size(), 1u);
    // The message names the table that failed and says that none was written: the main table,
    // written before it in the set, is on disk as it was.
    const std::string tekst = k.dialogi.errors()[0];
    EXPECT_NE(tekst.find("Не удалось записать файл " + u.bazy("semja.dbf")), std::string::npos)
        << tekst;
    EXPECT_NE(tekst.find("Ни одна таблица не записана"), std::string::npos) << tekst;
    app::Tablica osnova;
    app::zagruzkaTablicy(osnova, u.bazy("Osnova.dbf"));
    // Still two records: the confirmed deletion never reached the disk.
    EXPECT_EQ(osnova.kolZapisej(), 2);
    EXPECT_TRUE(k.form1->Visible());
    // The application was not told to quit, so the user can keep working and retry.
    EXPECT_FALSE(Application->Terminated());
}

// The same with the program's own boxes, answered with Enter as a user does from the close box:
// each box closes on the key press and never gets its release (the second Enter crashed the
// program, and the deletions it had just promised to keep were lost).
TEST(Exit, AFailedWriteAnsweredWithEnterInTheBoxesKeepsTheWindowOpen)
{
    Ustanovka u;
    // Three employees, so after deleting row 2 a Down key can still move from row 1 to row 2.
    u.dannye("Osnova.dbf", {{{"KOD", "1"}, {"FIO", "Петров Пётр Петрович"}},
                            {{"KOD", "2"}, {"FIO", "Сидорова Анна Ивановна"}},
                            {{"KOD", "3"}, {"FIO", "Яковлев Яков Яковлевич"}}});
    Korvel k(u);
    // Gives the form a real window, so the Qt boxes can open modally over it.
    gui::show(*k.form1);
    k.form1->StringGrid1->setRow(2);
    k.dialogi.answerYesNo(true);
    k.form1->N1_9->Click();
    std::filesystem::remove(u.bazy("semja.dbf"));
    std::filesystem::create_directory(u.bazy("semja.dbf"));

    // From here on, dialogs are real QMessageBox boxes, answered by the timer below.
    setDialogService(nullptr);  // the Qt boxes from here on
    std::vector<std::string> boxes;
    // Remembers the box already pressed. It goes null once that box is destroyed, so each box
    // still alive gets exactly one Enter.
    QPointer<QMessageBox> answered;
    gui::KeyPressAtOnePlace keys;
    QTimer enter;
    // Fires every 10 ms. Each modal box runs its own event loop, so the timer keeps firing while
    // close() is still inside a box.
    QObject::connect(&enter, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == answered)
            return;
        answered = box;
        boxes.push_back(box->text().toStdString());
        QWidget* button = box->defaultButton();
        // Presses the default button, or the box itself when there is none.
        keys.press(button ? button : box, Qt::Key_Return, QStringLiteral("\r"));
    });
    enter.start(10);
    // Returns only after both boxes are done, so stopping the timer afterwards misses no box.
    k.form1->widget()->close();  // the close box
    enter.stop();

    // Exactly the question and the write error. No third box was shown.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Не смотря на все предупреждения, вы все-таки хотите, чтобы удалённые "
                        "записи исчезли???");
    EXPECT_NE(boxes[1].find("Не удалось записать файл"), std::string::npos) << boxes[1];
    EXPECT_TRUE(k.form1->Visible());
    EXPECT_FALSE(Application->Terminated());
    k.form1->StringGrid1->setRow(1);
    gui::focus(*k.form1->StringGrid1);
    QTest::keyClick(k.form1->StringGrid1->widget(), Qt::Key_Down);
    // The Down key moves row 1 to row 2, so after the boxes the grid has focus and takes keys.
    EXPECT_EQ(k.form1->StringGrid1->Row(), 2) << "the window takes keys after the boxes";
    app::Tablica osnova;
    app::zagruzkaTablicy(osnova, u.bazy("Osnova.dbf"));
    EXPECT_EQ(osnova.kolZapisej(), 3) << "nothing written";
}

// Each table knows the file it was read from: the start-up, "Показать всех"'s reload and the exit
// all reach the same file whatever the spelling of its name on disk, and no second file appears.
TEST(Exit, EveryTableIsWrittenBackToTheFileItWasReadFrom)
{
    Ustanovka u;
    dvaSotrudnika(u);
    u.dannye("trud.dbf", {{{"KOD", "1"}}, {{"KOD", "2"}}});
    u.dannye("passport.dbf", {{{"KOD", "1"}}, {{"KOD", "2"}}});
    // Each table gets another spelling of its name on disk before start-up runs.
    const std::pair<const char*, const char*> imena[] = {{"Osnova.dbf", "OSNOVA.DBF"},
                                                         {"semja.dbf", "Semja.DBF"},
                                                         {"passport.dbf", "PASSPORT.dbf"},
                                                         {"obraz.dbf", "Obraz.dbf"},
                                                         {"trud.dbf", "TRUD.DBF"}};
    for (auto [bylo, stalo] : imena)
        std::filesystem::rename(u.bazy(bylo), u.bazy(stalo));
    // Lists the names in the tables folder, so any extra file the writes create would show up.
    auto fajlyPapki = [&] {
        std::set<std::string> fajly;
        for (const auto& e : std::filesystem::directory_iterator(u.bazy()))
            fajly.insert(e.path().filename().string());
        return fajly;
    };
    const std::set<std::string> prezhde = fajlyPapki();
    Korvel k(u);
    // The streamed errors()[0] is evaluated only when the assertion fails, and then the vector is
    // not empty.
    ASSERT_TRUE(k.dialogi.errors().empty()) << k.dialogi.errors()[0];
    // The table keeps the spelling it found on disk, not the name it was looked up by.
    EXPECT_EQ(k.s.tablPassport.fajl(), u.bazy("PASSPORT.dbf"));
    k.form1->StringGrid1->setRow(2);
    k.dialogi.answerYesNo(true);
    k.form1->N1_9->Click();
    k.form1->N1_5->Click();  // reloads employee 2 from the files as they are on disk
    // Employee 2 is back after the reload, so the deletion before it was not saved yet.
    ASSERT_EQ(k.s.tablOsnova.kolZapisej(), 2);
    k.form1->StringGrid1->setRow(1);
    k.dialogi.answerYesNo(true);
    k.form1->N1_9->Click();  // employee 1 goes
    k.dialogi.answerYesNo(true);
    k.form1->N4->Click();
    EXPECT_TRUE(k.dialogi.errors().empty());
    // The set of names is unchanged, so every write went to a renamed file.
    EXPECT_EQ(fajlyPapki(), prezhde);
    // No table file still holds code 1.
    for (auto [bylo, stalo] : imena) {
        app::Tablica t;
        app::zagruzkaTablicy(t, u.bazy(stalo));
        for (int32_t n = 1; n <= t.kolZapisej(); ++n)
            EXPECT_NE(app::znachenie(t, n, "KOD"), "1") << stalo;
    }
}

// Each window holds its slot in the shared state while it exists, and only then.
TEST(StartupSteps, EachWindowClearsItsSlotWhenDestroyed)
{
    Ustanovka u;
    Korvel k(u);
    // Reads the four window slots of the shared state, in form order.
    auto okna = [&] {
        return std::vector<const void*>{k.s.okna.Form1, k.s.okna.Form2, k.s.okna.Form3,
                                        k.s.okna.Form4};
    };
    EXPECT_EQ(okna(), (std::vector<const void*>{k.form1.get(), k.form2.get(), k.form3.get(),
                                                k.form4.get()}));
    // Destroying the card clears only its own slot. The other three are then destroyed in another
    // order than they were made.
    k.form2.reset();
    EXPECT_EQ(okna(),
              (std::vector<const void*>{k.form1.get(), nullptr, k.form3.get(), k.form4.get()}));
    k.form4.reset();
    k.form1.reset();
    k.form3.reset();
    EXPECT_EQ(okna(), std::vector<const void*>(4, nullptr));
}

// The card, the service window and the orders window are made by the first command that shows
// them, once; commands that only look whether the card shows something do not make it.
TEST(StartupSteps, OtherWindowsAreMadeAtTheirFirstUse)
{
    // Builds the forms by hand, without Korvel, so that every window creation goes through the
    // three counting callbacks below.
    Ustanovka u;
    dvaSotrudnika(u);
    prilozhenie();
    ScriptedDialogs dialogi;
    // Sends dialogs to the scripted service for as long as podmena lives.
    ScopedDialogService podmena{dialogi};
    app::Sostojanie s;
    s.papkaProgrammy = u.papka();
    std::unique_ptr<TForm2> karta;
    std::unique_ptr<TForm3> servis;
    std::unique_ptr<TForm4> prikazy;
    int sdelano = 0;
    // The comma expression stores the new window, then counts the creation.
    s.okna.sozdanieKarty = [&] { karta = std::make_unique<TForm2>(s), ++sdelano; };
    s.okna.sozdanieServisa = [&] { servis = std::make_unique<TForm3>(s), ++sdelano; };
    s.okna.sozdaniePrikazov = [&] { prikazy = std::make_unique<TForm4>(s), ++sdelano; };
    auto form1 = std::make_unique<TForm1>(s);
    auto okna = [&] { return std::vector<const void*>{s.okna.Form2, s.okna.Form3, s.okna.Form4}; };
    // The main form alone fills none of these slots.
    EXPECT_EQ(okna(), std::vector<const void*>(3, nullptr));

    form1->N1_5->Click();  // the reload looks whether the card shows the current employee
    EXPECT_EQ(okna(), std::vector<const void*>(3, nullptr));

    form1->StringGrid1->setRow(2);
    form1->N1_10->Click();
    ASSERT_NE(karta, nullptr);
    EXPECT_TRUE(karta->Visible());
    // The card was made by the command on row 2 and shows code 2.
    EXPECT_EQ(karta->kodKarty(), std::optional<int32_t>(2));
    form1->N1_1->Click();  // "Поиск"
    ASSERT_NE(servis, nullptr);
    EXPECT_TRUE(servis->Visible());
    form1->N6_4->Click();  // "Журнал документов"
    ASSERT_NE(prikazy, nullptr);
    EXPECT_TRUE(prikazy->Visible());
    EXPECT_EQ(okna(), (std::vector<const void*>{karta.get(), servis.get(), prikazy.get()}));

    form1->N1_10->Click();
    form1->N1_1->Click();
    form1->N6_4->Click();
    // The second round of clicks reuses the existing windows, so three creations in all.
    EXPECT_EQ(sdelano, 3);
    EXPECT_TRUE(dialogi.errors().empty());
    // Destroys these windows before form1. By declaration order, form1 would otherwise be
    // destroyed first.
    prikazy.reset();
    servis.reset();
    karta.reset();
}

}  // namespace
