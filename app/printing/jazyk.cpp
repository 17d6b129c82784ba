/*
 * Fills Word templates by replacing placeholders in angle brackets: "<NAME.FIELD>" for each field
 * of a record through zamenaPolej, fixed ones such as name parts, spelled salary, first letter and
 * today's date, the employee's position and department records, and the constants with their
 * DIREKTOR, GL_BUH and KADROVIK references. Records are found by key text through pervajaZapis,
 * where 0 stands for none and makes that table's placeholders empty.
 */
#include "app/printing/jazyk.h"

#include "app/printing/zamena.h"
#include "platform/os/codepage.h"
#include "platform/os/dates.h"
#include "platform/os/numbers.h"
#include "tables/select.h"
#include "wording/propis.h"
#include "wording/slova.h"

namespace app {

// Names come in field-number order from 1, with leading and trailing bytes up to 32 cut, so index
// k of the result is field k + 1.
std::vector<std::string> imenaPolej(const Tablica& tablica)
{
    std::vector<std::string> imena;
    const int polej = tables::kolichestvoPolej(tablica.baza());
    for (int k = 1; k <= polej; ++k) {
        const std::string& imja = tablica.baza().imjaPolja[k];
        size_t nachalo = 0, konec = imja.size();
        while (nachalo < konec && static_cast<unsigned char>(imja[nachalo]) <= 32)
            ++nachalo;
        while (konec > nachalo && static_cast<unsigned char>(imja[konec - 1]) <= 32)
            --konec;
        imena.push_back(imja.substr(nachalo, konec - nachalo));
    }
    return imena;
}

namespace {

std::string imjaIzSpravochnika(const Tablica& spravochnik, const std::string& pole,
                               const std::string& nomer)
{
    return znachenie(spravochnik, pervajaZapis(spravochnik, "NOM", nomer), pole);
}

}  // namespace

std::vector<int32_t> zapisiSotrudnika(const Tablica& tablica, int32_t kod)
{
    return zapisiPoKodu(tablica, "KOD", std::to_string(kod));
}

int32_t pervajaZapis(const Tablica& tablica, const std::string& pole, const std::string& nomer)
{
    const std::vector<int32_t> zapisi = zapisiPoKodu(tablica, pole, nomer);
    // The first matching record, 0 when none matches.
    return zapisi.empty() ? 0 : zapisi.front();
}

std::string imjaOtdela(const Sostojanie& s, const std::string& nomer)
{
    return imjaIzSpravochnika(s.tablOtdel, "OTDEL", nomer);
}

std::string imjaDolzhnosti(const Sostojanie& s, const std::string& nomer)
{
    return imjaIzSpravochnika(s.tablDolzh, "DOLZH", nomer);
}

std::optional<double> okladRubli(const std::string& oklad)
{
    std::string cifry;
    bool razdelitel = false;
    size_t celyh = 0;
    // Blanks, tabs and no-break blanks are skipped anywhere; one comma or point may follow at
    // least one digit, and digits after it are dropped, so the result is whole roubles. Example:
    // "12 345,67" gives 12345; ",5", "1,2,3" and "12a" give nothing.
    for (size_t i = 0; i < oklad.size(); ++i) {
        const char c = oklad[i];
        if (c == ' ' || c == '\t')
            continue;
        if (oklad.compare(i, 2, "\xC2\xA0") == 0) {  // a no-break blank between the thousands
            ++i;
            continue;
        }
        if (c == ',' || c == '.') {
            if (razdelitel || celyh == 0)
                return std::nullopt;
            razdelitel = true;
        } else if (c >= '0' && c <= '9') {
            if (!razdelitel) {
                cifry += c;
                ++celyh;
            }
        } else {
            return std::nullopt;
        }
    }
    // summaPropis spells twelve whole digits at most.
    const size_t znachimyh = cifry.size() - std::min(cifry.find_first_not_of('0'), cifry.size());
    if (celyh == 0 || znachimyh > 12)
        return std::nullopt;
    return std::stod(cifry);
}

void zamenaPolej(office::WordApplication& word, const std::string& imja, const Tablica& tablica,
                 int32_t zapis, const ZnachenieDljaPolja& znachenie,
                 const std::function<void(const std::string& pole)>& posle)
{
    const std::vector<std::string> polja = imenaPolej(tablica);
    for (size_t k = 0; k < polja.size(); ++k) {
        std::string tekst;
        // With zapis 0 each placeholder of the table becomes empty text and the znachenie callback
        // is not called; posle still runs after every field.
        if (zapis > 0) {
            tekst = tables::znacheniePolja(tablica.baza(), tablica.dannye(), zapis,
                                           static_cast<int32_t>(k + 1));
            if (znachenie)
                tekst = znachenie(polja[k], tekst);
        }
        zamena(word, "<" + imja + "." + polja[k] + ">", tekst);
        if (posle)
            posle(polja[k]);
    }
}

void zamenaPostojannyh(office::WordApplication& word, const Sostojanie& s, int32_t zapisOsnovy,
                       bool sUrovnemObrazovanija)
{
    const std::string fio = znachenie(s.tablOsnova, zapisOsnovy, "FIO");
    zamena(word, "<FAM>", wording::slovoNomer(fio, 1));
    zamena(word, "<IMJA>", wording::slovoNomer(fio, 2));
    zamena(word, "<OTCH>", wording::slovoNomer(fio, 3));
    // When okladRubli gives nothing, this step leaves "<OSNOVA.OKLAD_PROPIS>" in the document
    // unreplaced.
    if (const std::optional<double> rubli =
            okladRubli(znachenie(s.tablOsnova, zapisOsnovy, "OKLAD")))
        zamena(word, "<OSNOVA.OKLAD_PROPIS>", wording::summaPropis(0, *rubli));
    if (sUrovnemObrazovanija)
        zamena(word, "<OSNOVA.OBRAZ_N>",
               punktPoKodu(znachenie(s.tablOsnova, zapisOsnovy, "OBRAZ"),
                           kUrovniObrazovanija.data(), kUrovniObrazovanija.size()));
    std::string bukva;
    // The whole first code point of FIO is taken, so a multi-byte initial stays intact; an empty
    // FIO gives empty text.
    if (!fio.empty()) {
        size_t pozicija = 0;
        os::appendUtf8(bukva, os::nextCodePoint(fio, pozicija));
    }
    zamena(word, "<BUKVA>", bukva);
    zamena(word, "<DATA>", os::formatShortDate(os::today()));
}

void zamenaSpravochnikov(office::WordApplication& word, const Sostojanie& s, int32_t zapisOsnovy,
                         const std::function<void()>& pered)
{
    // Position first, then department; pered runs before each, and a number missing from its
    // directory gives record 0, so that table's placeholders become empty.
    for (auto [tablica, imja] :
         {std::pair{&s.tablDolzh, "DOLZH"}, std::pair{&s.tablOtdel, "OTDEL"}}) {
        const int32_t zapis =
            pervajaZapis(*tablica, "NOM", znachenie(s.tablOsnova, zapisOsnovy, imja));
        if (pered)
            pered();
        zamenaPolej(word, imja, *tablica, zapis);
    }
}

void zamenaKonstant(office::WordApplication& word, const Sostojanie& s)
{
    const Tablica& konstanty = s.tablKonstanty;
    for (int32_t n = 1; n <= konstanty.kolZapisej(); ++n) {
        const std::string peremennaja = znachenie(konstanty, n, "PEREMEN");
        const std::string znachenieKonstanty = znachenie(konstanty, n, "ZNACHEN");
        zamena(word, "<KONST." + peremennaja + ">", znachenieKonstanty);
        // Only DIREKTOR, GL_BUH and KADROVIK with a non-empty value name an employee; for the
        // rest, and for an empty value, the sub-placeholders are left unreplaced.
        if ((peremennaja != "DIREKTOR" && peremennaja != "GL_BUH" && peremennaja != "KADROVIK")
            || znachenieKonstanty.empty())
            continue;
        // The value is parsed and written back as an integer, so "007" looks up KOD "7"; a value
        // that is not an integer raises from parseInteger.
        const int32_t chelovek =
            pervajaZapis(s.tablOsnova, "KOD", std::to_string(os::parseInteger(znachenieKonstanty)));
        // An employee not found, or one whose position is not in the directory, empties the
        // matching sub-placeholders rather than leaving them.
        const int32_t dolzhnost =
            chelovek == 0
                ? 0
                : pervajaZapis(s.tablDolzh, "NOM", znachenie(s.tablOsnova, chelovek, "DOLZH"));
        const std::string nachalo = "<KONST." + peremennaja + ".";
        for (const char* pole : {"FIO", "SOKR_FIO", "FIO_KOGO"})
            zamena(word, nachalo + pole + ">",
                   chelovek == 0 ? "" : znachenie(s.tablOsnova, chelovek, pole));
        for (const char* pole : {"DOLZH", "DOLZH_KOGO", "DOLZH_KOMU"})
            zamena(word, nachalo + pole + ">",
                   dolzhnost == 0 ? "" : znachenie(s.tablDolzh, dolzhnost, pole));
    }
}

}  // namespace app
