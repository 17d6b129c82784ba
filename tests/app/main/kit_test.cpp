// The installation the kit lays out starts without a single message: Zentaf writes config.ini
// in a copy of it, then Korvel starts there.
#include "korvel_kit_dir.h"
#include "tests/app/main/korvel_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(Kit, InstallationStartsWithNoMessage)
{
    TempFolder papka;
    namespace fs = std::filesystem;
    // Works on a copy of the kit, so that Zentaf's config.ini and its removal of its own file
    // touch only the scratch folder.
    fs::copy(KORVEL_KIT_DIR, papka.path(), fs::copy_options::recursive);
    fs::copy_file(KORVEL_ZENTAF, papka / "zentaf");
    // The shell changes into the copy first, so zentaf runs there; the single quotes keep a path
    // with spaces whole.
    ASSERT_EQ(std::system(("cd '" + papka.path() + "' && ./zentaf").c_str()), 0);
    prilozhenie();
    ScriptedDialogs dialogi;
    ScopedDialogService podmena(dialogi);
    app::Sostojanie s;
    s.papkaProgrammy = papka.path();
    TForm1 form1(s);
    // The message is streamed only when the expectation fails, that is when a dialog was shown, so
    // front() has an element.
    EXPECT_TRUE(dialogi.shown().empty()) << dialogi.shown().front().text;
    EXPECT_FALSE(fs::exists(papka / "zentaf"));
    EXPECT_GT(s.tablOsnova.kolZapisej(), 0);
    for (const app::Tablica* t :
         {&s.tablOsnova, &s.tablOtdel, &s.tablDolzh, &s.tablSemja, &s.tablTrud, &s.tablPassport,
          &s.tablObraz, &s.tablVoen, &s.tablDopoln, &s.tablTipDok, &s.tablStolb, &s.tablKonstanty,
          &s.tablPechat})
        EXPECT_TRUE(t->zagruzhena());
    // One heading row plus one row for each main-table record.
    EXPECT_EQ(form1.StringGrid1->RowCount(), s.tablOsnova.kolZapisej() + 1);
    EXPECT_GT(form1.StringGrid1->ColCount(), 1);
    EXPECT_GE(s.chisloDopPolej, 1);
}

}  // namespace
