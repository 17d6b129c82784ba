// The card's photo choice and additional-fields grid, through the real window.
#include "tests/app/card/form2_fixture.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using kartochka::Karta;

// The test first selects a valid picture, then runs a series of failing choices against the same
// open form. Each failing choice must leave the path and the 2-pixel-wide picture in place.
// Finally it checks that cancel drops a chosen photo and that save stores it.
TEST(Foto, OnlyAPictureThatLoadsChangesThePhoto)
{
    Karta c;
    Korvel& k = *c.k;
    const std::string horoshij = c.u / "foto.bmp";
    // Every later check compares against this file's width of 2. Width 2 also tells it apart from
    // the 1-wide picture shown after reopening, so the test cannot go on if the save fails.
    ASSERT_TRUE(QImage(2, 3, QImage::Format_RGB32).save(QString::fromStdString(horoshij), "BMP"));
    // The file exists and has a picture's extension but fails to load, which is the "damaged" case
    // below.
    fixture::zapisatBajty(c.u / "plohoj.jpg", "not a picture");
    c.otkryt(1);
    TForm2& f = c.f();

    // The answer is queued before the click, because the click opens the file dialog and takes the
    // queued reply.
    k.dialogi.answerFile(horoshij);
    gui::click(*f.Foto2);
    EXPECT_EQ(f.putFoto, horoshij);
    EXPECT_EQ(f.Foto2->Picture().Width(), 2);
    ASSERT_EQ(k.dialogi.fileRequests().size(), 1u);
    // Exactly one dialog was asked for, and it used the picture dialog's filter.
    EXPECT_EQ(k.dialogi.fileRequests()[0].filter, TPicture::openDialogFilter());

    // Each case gives the dialog's answer, with nullopt meaning the dialog was cancelled, and a
    // text that the single error message must contain.
    struct Sluchaj {
        const char* chto;
        std::optional<std::string> fajl;
        const char* vOshibke;  // nullptr: no message
    } sluchai[] = {
        {"damaged", c.u / "plohoj.jpg", "plohoj.jpg"},
        {"missing", c.u / "net.bmp", "net.bmp"},
        {"unknown kind", c.u / "Bazy/Osnova.dbf", "Osnova.dbf"},
        {"longer than FOTO", "/" + std::string(300, 'a') + ".bmp", "FOTO"},
        {"cancelled", std::nullopt, nullptr},
    };
    // The over-long case builds a path of 1 + 300 + 4 = 305 characters, and its message is
    // expected to name the FOTO field rather than the file.
    for (const Sluchaj& s : sluchai) {
        SCOPED_TRACE(s.chto);
        // Clearing the fake dialogs keeps errors() to this case's messages only and starts a fresh
        // answer queue.
        k.dialogi.clear();
        k.dialogi.answerFile(s.fajl);
        gui::click(*f.Foto2);
        EXPECT_EQ(f.putFoto, horoshij);
        EXPECT_EQ(f.Foto2->Picture().Width(), 2);
        const std::vector<std::string> oshibki = k.dialogi.errors();
        // This ASSERT guards oshibki[0] below: a case with a message must yield exactly one error,
        // and a cancelled dialog none.
        ASSERT_EQ(oshibki.size(), s.vOshibke ? 1u : 0u);
        if (s.vOshibke) {
            EXPECT_NE(oshibki[0].find(s.vOshibke), std::string::npos) << oshibki[0];
        }
    }

    // "Отмена" keeps nothing: the next show loads the stored photo (none: nonFoto.bmp).
    f.Button3->Click();
    c.otkryt(1);
    EXPECT_EQ(f.putFoto, "");
    // Width 1 rather than 2 shows the stored photo was loaded, not the one picked before the
    // cancel.
    EXPECT_EQ(f.Foto2->Picture().Width(), 1);
    k.dialogi.answerFile(horoshij);
    gui::click(*f.Foto2);
    // Button2 saves, and FOTO of main record 1 then holds the chosen full path.
    f.Button2->Click();
    EXPECT_EQ(app::znachenie(k.s.tablOsnova, 1, "FOTO"), horoshij);
}

// Konstanty's seven fixed constants and, for n fields, n records more.
void konstanty(fixture::Ustanovka& u, int poljej)
{
    // The seven K1..K7 records come first, so any caption records follow them.
    std::vector<fixture::Zapis> zapisi;
    for (int n = 1; n <= 7; ++n)
        zapisi.push_back({{"N", std::to_string(n)}, {"PEREMEN", "K" + std::to_string(n)}});
    // A user's caption holding another field's name; no caption record for field 2.
    const fixture::Zapis dopolnitelnye[] = {
        {{"PEREMEN", "DOPOLN1"}, {"ZNACHEN", "Размер (см. DOPOLN2)"}},
        {{"PEREMEN", "DOPOLN3"}, {"ZNACHEN", "Примечание"}},
        {{"PEREMEN", "PRIMECHANIE"}, {"ZNACHEN", "DOPOLN2"}},
    };
    // poljej may be 0 to 3, the size of dopolnitelnye; 0 adds nothing.
    for (int n = 0; n < poljej; ++n)
        zapisi.push_back(dopolnitelnye[n]);
    u.nastrojka("Konstanty", zapisi);
}

// Captions are taken as stored, so the DOPOLN2 inside field 1's caption is not replaced. Field 2
// has no DOPOLN2 caption record and shows its name; PRIMECHANIE's value is not used as a caption.
// Only DOPOLN1 of record 1 holds a value.
TEST(Dopolnitelnye, RowsCaptionsAndValuesForZeroAndThreeFields)
{
    struct Sluchaj {
        int poljej;
        std::vector<std::string> podpisi, znachenija;
    } sluchai[] = {
        {0, {}, {}},
        {3, {"Размер (см. DOPOLN2)", "DOPOLN2", "Примечание"}, {"48", "", ""}},
    };
    for (const Sluchaj& s : sluchai) {
        SCOPED_TRACE(s.poljej);
        // Each case builds its own Karta, so one case's constants never reach the other.
        Karta c({}, [&](fixture::Ustanovka& u) { konstanty(u, s.poljej); });
        c.otkryt(1);
        TStringGrid& g = *c.f().StringGrid4;
        // There is one header row plus one row per field: 1 row for zero fields, 4 for three.
        EXPECT_EQ(g.RowCount(), s.poljej + 1);
        EXPECT_EQ(g.ColCount(), 2);
        EXPECT_EQ(g.FixedCols(), 0);
        EXPECT_EQ(g.Cells(0, 0), "Параметр");
        EXPECT_EQ(g.Cells(1, 0), "Значение");
        // Row n shows field n, hence the n-1 index into the expected vectors.
        for (int n = 1; n <= s.poljej; ++n) {
            EXPECT_EQ(g.Cells(0, n), s.podpisi[size_t(n - 1)]);
            EXPECT_EQ(g.Cells(1, n), s.znachenija[size_t(n - 1)]);
        }
    }
}

TEST(Dopolnitelnye, OnlyValuesAreEditedAndOnlyTheSaveStoresThem)
{
    Karta c({}, [](fixture::Ustanovka& u) { konstanty(u, 3); });
    Korvel& k = *c.k;
    c.otkryt(1);
    TForm2& f = c.f();
    TStringGrid& g = *f.StringGrid4;
    EXPECT_EQ(g.FixedRows(), 1);
    struct Sluchaj {
        int col, row;
        bool pravka;
    };
    // Editing must switch on only in column 1, the values. The order moves between columns, so
    // each step flips the flag.
    for (const Sluchaj& s : {Sluchaj{0, 2, false}, Sluchaj{1, 2, true}, Sluchaj{0, 3, false}}) {
        g.setRow(s.row);
        g.setCol(s.col);
        EXPECT_EQ((g.Options() & goEditing) != 0, s.pravka) << s.col << "," << s.row;
    }

    // The value is edited and then cancelled: the stored DOPOLN1 stays 48 and the reopened grid
    // shows 48 again.
    g.setCells(1, 1, "50");
    f.Button3->Click();
    EXPECT_EQ(app::znachenie(k.s.tablDopoln, 1, "DOPOLN1"), "48");
    c.otkryt(1);
    EXPECT_EQ(g.Cells(1, 1), "48");
    // A value typed and then saved with Button2 reaches DOPOLN2 of record 1.
    g.setCells(1, 2, "II (A) Rh+");
    f.Button2->Click();
    EXPECT_EQ(app::znachenie(k.s.tablDopoln, 1, "DOPOLN2"), "II (A) Rh+");

    // A show without fields turns the caption row into an ordinary one; the next show with
    // fields fixes it again.
    k.s.chisloDopPolej = 0;
    c.otkryt(1);
    // Only the header row is left.
    EXPECT_EQ(g.RowCount(), 1);
    f.Close();
    k.s.chisloDopPolej = 3;
    c.otkryt(1);
    // The count goes back to 3 + 1 rows, with the header fixed again.
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.FixedRows(), 1);
}

}  // namespace
