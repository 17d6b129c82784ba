#include "tests/app/main/fixture.h"

#include "platform/os/files.h"
#include "tables/dbf.h"

#include <filesystem>

namespace fixture {

const char* const kOsnova =
    "KOD%C(6)NOM%C(10)FIO%C(60)SOKR_FIO%C(40)FIO_KOGO%C(40)DOLZH%C(4)OTDEL%C(4)OKLAD%C(10)"
    "INN%C(12)STRAH_SVID%C(14)UVOLEN%C(1)POL%C(1)FOTO%C(120)OBRAZ%C(2)IN_JAZ%C(20)UROVEN%C(20)"
    "VOIN%C(1)ST_OB_LET%C(2)ST_OB_MES%C(2)ST_OB_DN%C(2)ST_NP_LET%C(2)ST_NP_MES%C(2)ST_NP_DN%C(2)";
const char* const kOtdel = "NOM%C(4)OTDEL%C(60)";
const char* const kDolzh = "NOM%C(4)DOLZH%C(60)DOLZH_KOGO%C(60)DOLZH_KOMU%C(60)";
const char* const kSemja = "KOD%C(6)S_TIP%C(1)S_TIP_N%C(20)S_FIO%C(60)S_ADRES%C(80)S_ROZHD%C(10)";
const char* const kTrud =
    "KOD%C(6)D_IZM%C(10)N_IZM%C(4)D_POST%C(10)OTDEL%C(4)DOLZH%C(4)OKLAD%C(10)D_DOG%C(10)"
    "NOM_DOG%C(10)D_PRIL%C(10)NOM_PRIL%C(10)VID_RAB%C(1)D_UVOL%C(10)PR_UVOL%C(60)ID_DOK%C(6)";
const char* const kPassport =
    "KOD%C(6)PASSPORT%C(20)PASS_DATA%C(10)PASS_KEM%C(80)DATA_ROZHD%C(10)MESTO_ROZH%C(60)"
    "GRAZHD%C(20)VIZA_DATA%C(10)ADRESS%C(100)TELEFON%C(20)";
const char* const kObraz =
    "KOD%C(6)UCHEB%C(80)SPEC%C(60)KVALIFIK%C(60)GOD_OKON%C(4)DOK%C(2)DOK_SER%C(10)DOK_NOM%C(20)";
const char* const kVoen =
    "KOD%C(6)KATEGOR%C(10)ZVANIE%C(30)SOSTAV%C(30)VUS%C(10)GODN%C(10)VOENKOM%C(80)";
const char* const kDopoln = "KOD%C(6)DOPOLN1%C(50)DOPOLN2%C(50)DOPOLN3%C(50)";
const char* const kTipDok = "TIP_DOK%C(4)NAZ_DOK%C(60)TIP_UCH%C(1)";
const char* const kStolb =
    "NOM%C(3)STOLB_GRID%C(40)SHIRINA%C(4)POLE_BAZY%C(10)NOMER_BAZY%C(2)POKAZ%C(1)";
const char* const kKonstanty = "N%C(3)PEREMEN%C(10)NAIMEN%C(60)ZNACHEN%C(100)";
const char* const kPechat = "NOM%C(3)SHABLON%C(60)FAIL%C(200)PRIM%C(20)";

std::string kartinkaBmp()
{
    std::string b = "BM";
    auto chislo = [&b](uint32_t v, int bajtov) {
        for (int i = 0; i < bajtov; ++i)
            b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    chislo(58, 4);      // file size
    chislo(0, 4);
    chislo(54, 4);      // pixel data offset
    chislo(40, 4);      // info header size
    chislo(1, 4);       // width
    chislo(1, 4);       // height
    chislo(1, 2);       // planes
    chislo(24, 2);      // bits per pixel
    chislo(0, 4);       // no compression
    chislo(4, 4);       // image size
    chislo(2835, 4);
    chislo(2835, 4);
    chislo(0, 4);
    chislo(0, 4);
    b += std::string("\x80\x80\x80\x00", 4);
    return b;
}

std::string bajty(const std::string& put)
{
    return os::fileExists(put) ? os::readWholeFile(put) : std::string();
}

void zapisatBajty(const std::string& put, const std::string& soderzhimoe)
{
    os::writeFileAtomically(put, soderzhimoe);
}

Ustanovka::Ustanovka()
{
    std::filesystem::create_directory(papka_ / "Bazy");
    for (auto [imja, polja] : {std::pair{"Osnova.dbf", kOsnova}, {"otdel.dbf", kOtdel},
                               {"dolzh.dbf", kDolzh}, {"semja.dbf", kSemja},
                               {"trud.dbf", kTrud}, {"passport.dbf", kPassport},
                               {"obraz.dbf", kObraz}, {"Voen.dbf", kVoen},
                               {"dopoln.dbf", kDopoln}, {"TipDok.dbf", kTipDok}})
        writeTableByName(bazy(imja), polja, {});
    stolb({{{"NOM", "1"}, {"STOLB_GRID", "Ф.И.О."}, {"SHIRINA", "30"}, {"POLE_BAZY", "FIO"},
            {"NOMER_BAZY", "1"}, {"POKAZ", "1"}}});
    std::vector<Zapis> konstanty;
    for (const char* imja : {"DIREKTOR", "GL_BUH", "KADROVIK", "ORG", "ORG_ADRES", "INN", "OKPO"})
        konstanty.push_back({{"N", std::to_string(konstanty.size() + 1)}, {"PEREMEN", imja}});
    writeTableByName(papka_ / "Konstanty", kKonstanty, konstanty);
    writeTableByName(papka_ / "Pechat", kPechat,
            {{{"NOM", "1"}, {"SHABLON", "Личная карточка"}}, {{"NOM", "2"}, {"SHABLON", "Справка"}},
             {{"NOM", "3"}, {"SHABLON", "Договор"}}});
    zapisatBajty(papka_ / "nonFoto.bmp", kartinkaBmp());
    konfigNastroek();
}

void Ustanovka::konfig(const std::vector<std::string>& stroki, const std::string& konecStroki)
{
    std::string tekst;
    for (const std::string& stroka : stroki)
        tekst += stroka + konecStroki;
    zapisatBajty(papka_ / "config.ini", tekst);
}

void Ustanovka::konfigNastroek(const std::string& interfejs, const std::string& vid)
{
    konfig({"[PUT]", bazy("Osnova.dbf"), "[DOK]", papka_ / "Shablony/", "[VYVOD]",
            papka_ / "Vyhod/", "[INTERFACE]", interfejs, "[VID]", vid});
}

void Ustanovka::dannye(const std::string& imjaFajla, const std::string& polja,
                       const std::vector<Zapis>& zapisi)
{
    writeTableByName(bazy(imjaFajla), polja, zapisi);
}

void Ustanovka::stolb(const std::vector<Zapis>& zapisi)
{
    writeTableByName(papka_ / "Stolb", kStolb, zapisi);
}

}  // namespace fixture

// The desktop's font library keeps a few allocations until the process ends; they are not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
