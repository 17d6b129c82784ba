// The templates the kit ships: in an installation laid out from the kit, every template of Pechat
// printed for every employee and every order template printed for an order of its kind leaves no
// placeholder unfilled, and the personal card's tables hold the employee's history and family.
#include "app/printing/jazyk.h"
#include "app/printing/pechat_prikaza.h"
#include "korvel_kit_dir.h"
#include "platform/office/rtf_document.h"
#include "platform/os/files.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/office/office_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace {

namespace fs = std::filesystem;
using app::pole;
using app::Sostojanie;
using app::Tablica;
using app::zagruzkaTablicy;
using app::znachenie;
using tables::dobavlenieZapisi;
using tables::izmeneniePolja;

// The placeholders left in a document's text.
std::vector<std::string> ostavshiesja(const std::string& tekst)
{
    static const std::regex zapolnitel("<[A-Za-z_]+(\\.[A-Za-z_0-9]+)*>");
    std::vector<std::string> najdeno;
    for (auto it = std::sregex_iterator(tekst.begin(), tekst.end(), zapolnitel);
         it != std::sregex_iterator(); ++it)
        najdeno.push_back(it->str());
    return najdeno;
}

struct Ustanovka {
    TempFolder papka;
    ScriptedDialogs dialogi;
    ScopedDialogService podmena{dialogi};
    office_test::RecordingViewer prosmotr;
    Sostojanie s;
    std::unique_ptr<TForm1> form1;

    Ustanovka()
    {
        fs::copy(KORVEL_KIT_DIR, papka.path(), fs::copy_options::recursive);
#ifdef KORVEL_ZENTAF
        fs::copy_file(KORVEL_ZENTAF, papka / "zentaf");
        EXPECT_EQ(std::system(("cd '" + papka.path() + "' && ./zentaf >/dev/null").c_str()), 0);
#else
        fixture::zapisatBajty(papka / "config.ini", "[PUT]\r\n" + papka / "Bazy/Osnova.dbf"
                                                        + "\r\n[DOK]\r\n" + papka / "Shablony/"
                                                        + "\r\n[VYVOD]\r\n" + papka / "Vyhod/"
                                                        + "\r\n");
#endif
        prilozhenie();
        s.papkaProgrammy = papka.path();
        s.prosmotrDokumentov = &prosmotr;
        form1 = std::make_unique<TForm1>(s);
#ifndef KORVEL_ZENTAF
        for (int32_t n = 1; n <= s.tablPechat.baza.kolZapisej; ++n)
            izmeneniePolja(s.tablPechat.baza, n, pole(s.tablPechat, "FAIL"),
                           papka / ("Shablony/" + znachenie(s.tablPechat, n, "PRIM")),
                           s.tablPechat.dannye);
#endif
    }
};

TEST(ShippedTemplates, EveryRegisteredTemplateIsFilledWholeForEveryEmployee)
{
    Ustanovka u;
    ASSERT_EQ(u.s.tablPechat.kolZapisej(), 3);
    const int sotrudnikov = u.form1->StringGrid1->RowCount() - 1;
    ASSERT_GT(sotrudnikov, 10);
    for (int r = 1; r <= sotrudnikov; ++r) {
        u.form1->vyborStroki(r);
        const std::string fio = znachenie(u.s.tablOsnova, u.s.tekZapOsnova, "FIO");
        for (int32_t n = 1; n <= 3; ++n) {
            const std::string shablon = znachenie(u.s.tablPechat, n, "FAIL");
            SCOPED_TRACE(fio + ", " + shablon);
            u.form1->pechat(shablon, "");
            ASSERT_TRUE(u.dialogi.shown().empty()) << u.dialogi.shown().front().text;
            const office::RtfDocument dokument =
                office::RtfDocument::open(u.papka / ("Vyhod/" + fio + ".doc"));
            EXPECT_EQ(ostavshiesja(dokument.text()), std::vector<std::string>{});
            EXPECT_NE(dokument.text().find(fio.substr(0, fio.find(' '))), std::string::npos)
                << "the surname";
        }
    }
    EXPECT_EQ(u.prosmotr.shown.size(), static_cast<size_t>(3 * sotrudnikov));
}

TEST(ShippedTemplates, PersonalCardListsTheHistoryAndTheFamily)
{
    Ustanovka u;
    u.form1->vyborStroki(1);
    const int32_t kod = std::stoi(znachenie(u.s.tablOsnova, u.s.tekZapOsnova, "KOD"));
    const std::vector<int32_t> trud = app::zapisiSotrudnika(u.s.tablTrud, kod);
    const std::vector<int32_t> semja = app::zapisiSotrudnika(u.s.tablSemja, kod);
    ASSERT_GE(trud.size(), 2u);
    ASSERT_GE(semja.size(), 1u);

    u.form1->pechat(znachenie(u.s.tablPechat, 3, "FAIL"), "");
    const std::string put = u.prosmotr.shown.at(0);
    const office::RtfDocument d = office::RtfDocument::open(put);
    EXPECT_EQ(d.cellText(12, 1, 1), "Степень родства (ближайшие родственники)");
    EXPECT_EQ(d.cellText(20, 1, 1), "Дата");
    for (size_t p = 0; p < semja.size(); ++p)
        EXPECT_EQ(d.cellText(12, static_cast<int>(p + 3), 2),
                  znachenie(u.s.tablSemja, semja[p], "S_FIO"));
    for (size_t p = 0; p < trud.size(); ++p) {
        EXPECT_EQ(d.cellText(20, static_cast<int>(p + 3), 1),
                  znachenie(u.s.tablTrud, trud[p], "D_IZM"));
        EXPECT_EQ(d.cellText(20, static_cast<int>(p + 3), 3),
                  app::imjaDolzhnosti(u.s, znachenie(u.s.tablTrud, trud[p], "DOLZH")));
    }
    if (office_test::unrtfInstalled()) {
        const std::string tekst = office_test::unrtfText(put);
        EXPECT_NE(tekst.find("ЛИЧНАЯ КАРТОЧКА"), std::string::npos);
        EXPECT_NE(tekst.find(znachenie(u.s.tablSemja, semja[0], "S_FIO")), std::string::npos);
    }
}

TEST(ShippedTemplates, EveryOrderTemplateIsFilledWhole)
{
    Ustanovka u;
    Tablica zhurDok, priem, komand, uvol, otpusk;
    for (auto [t, imja] : {std::pair{&zhurDok, "ZhurDok.dbf"},
                           {&priem, "Priem.dbf"},
                           {&komand, "Komand.dbf"},
                           {&uvol, "Uvol.dbf"},
                           {&otpusk, "Otpusk.dbf"}})
        zagruzkaTablicy(*t, u.papka / ("Bazy/" + std::string(imja)));
    auto zapis = [](Tablica& t, const std::vector<std::pair<const char*, std::string>>& polja) {
        t.dobavlenieZapisi();
        for (const auto& [imja, tekst] : polja)
            t.izmeneniePolja(t.kolZapisej(), imja, tekst);
    };
    const app::TablicyPrikazov tablicy{zhurDok, priem, komand, uvol, otpusk};
    const std::string kod = znachenie(u.s.tablOsnova, 2, "KOD");
    for (int vid = 0; vid <= 5; ++vid) {
        SCOPED_TRACE(vid);
        const std::string id = std::to_string(100 + vid);
        zapis(zhurDok, {{"ID_DOK", id},
                        {"TIP_DOK", std::to_string(vid + 1)},
                        {"NOM_DOK", id},
                        {"DATA_DOK", "01.12.2026"},
                        {"KOD", kod},
                        {"OSNOVAN", "заявление работника"},
                        {"D_NACH", "02.12.2026"},
                        {"D_KONC", vid >= 4 ? "15.12.2026" : ""}});
        if (vid == 0 || vid == 2 || vid == 3)
            zapis(priem, {{"ID_DOK", id},
                          {"KOD", kod},
                          {"OTDEL", "2"},
                          {"DOLZH", "3"},
                          {"VID_RAB", "0"},
                          {"OKLAD", "50000"},
                          {"KOMENT", "производственная необходимость"}});
        if (vid == 1)
            zapis(uvol,
                  {{"ID_DOK", id},
                   {"KOD", kod},
                   {"KOM_UDR", "1"},
                   {"DN_KOM", "3"},
                   {"DN_POS", "0"},
                   {"KOMENT", "по собственному желанию, пункт 3 части первой статьи 77 ТК РФ"}});
        if (vid == 4)
            zapis(otpusk, {{"ID_DOK", id},
                           {"KOD", kod},
                           {"VID_OTP", "1"},
                           {"OTP_OSN", "14"},
                           {"OTP_DOP", "0"},
                           {"RAB_OT", "01.03.2026"},
                           {"RAB_DO", "28.02.2027"}});
        if (vid == 5)
            zapis(komand, {{"ID_DOK", id},
                           {"KOD", kod},
                           {"KUDA", "г. Екатеринбург"},
                           {"ORGAN", "АО «Уралмаш»"},
                           {"TSEL", "приемка оборудования"}});
        u.s.tekIdDok = 100 + vid;
        const std::string put =
            app::raspechatatPrikaz(u.s, tablicy, vid, 2, [] { FAIL() << "the order is saved"; });
        ASSERT_FALSE(put.empty()) << (u.dialogi.shown().empty() ? ""
                                                                : u.dialogi.shown().front().text);
        const std::string tekst = office::RtfDocument::open(put).text();
        EXPECT_EQ(ostavshiesja(tekst), std::vector<std::string>{});
        EXPECT_NE(tekst.find(id), std::string::npos);
        EXPECT_NE(tekst.find(znachenie(u.s.tablOsnova, 2, "FIO")), std::string::npos);
    }
}

}  // namespace
