/*
 * Prints an order. It picks the kind's template and makes sure the order is in the journal. It
 * then fills the template from the employee's main, passport and history records and from the
 * order's journal and detail records, choosing each table's record by the order's ID_DOK, and
 * saves and shows the result. Work kind, department and position numbers print through one
 * conversion, which also gives the previous job's department and position.
 */
#include "app/printing/pechat_prikaza.h"

#include "app/printing/jazyk.h"
#include "app/printing/pechat.h"
#include "app/printing/vyvod.h"
#include "app/printing/zamena.h"
#include "platform/os/numbers.h"
#include "platform/vcl/vcl.h"

#include <array>

namespace app {

namespace {

// The employee's record of the order (its ID_DOK), else the employee's newest; 0 when none.
int32_t zapisPrikaza(const Tablica& tablica, const std::vector<int32_t>& zapisiSotrudnika,
                     int32_t idDok)
{
    // Only a positive idDok is searched; a record whose ID_DOK is not an integer never matches.
    if (idDok > 0)
        for (int32_t z : zapisiSotrudnika)
            if (os::tryParseInteger(znachenie(tablica, z, "ID_DOK")) == idDok)
                return z;
    // Example: records 4, 9 and 15 with no match give 15.
    return zapisiSotrudnika.empty() ? 0 : zapisiSotrudnika.back();
}

bool estZapisVZhurnale(const Tablica& zhurDok, int32_t idDok)
{
    for (int32_t z = 1; z <= zhurDok.kolZapisej(); ++z)
        if (os::tryParseInteger(znachenie(zhurDok, z, "ID_DOK")) == idDok)
            return true;
    return false;
}

}  // namespace

const char* shablonPrikaza(int vid)
{
    // Transfer and salary change (kinds 2 and 3) share one template.
    static const std::array<const char*, 6> shablony = {"т-1.RTF", "т-8.RTF", "т-5.RTF",
                                                        "т-5.RTF", "т-6.RTF", "т-9.RTF"};
    return vid >= 0 && vid < static_cast<int>(shablony.size()) ? shablony[static_cast<size_t>(vid)]
                                                               : nullptr;
}

std::string pechatPrikaza(const Sostojanie& s, const TablicyPrikazov& tablicy,
                          const std::string& putShablona, int32_t zapisOsnovy, int32_t idDok)
{
    const std::optional<int32_t> kod = proverkaPechati(s, putShablona, zapisOsnovy);
    if (!kod)
        return "";

    office::WordApplication word(prosmotrDokumentov(s));
    word.Documents().Open(putShablona);

    const ZnachenieDljaPolja tekstom = [&s](const std::string& pole, const std::string& znachenie) {
        // A value of "0" prints as main work; any other text, empty included, prints as temporary
        // work.
        if (pole == "VID_RAB")
            return std::string(znachenie == "0" ? "Основная работа" : "Временная работа");
        if (pole == "OTDEL")
            return imjaOtdela(s, znachenie);
        if (pole == "DOLZH")
            return imjaDolzhnosti(s, znachenie);
        return znachenie;
    };
    const std::pair<const char*, const Tablica*> obhod[] = {
        {"OSNOVA", &s.tablOsnova},     {"PASSPORT", &s.tablPassport}, {"TRUD", &s.tablTrud},
        {"ZHURDOK", &tablicy.zhurDok}, {"PRIEM", &tablicy.priem},     {"KOMAND", &tablicy.komand},
        {"UVOL", &tablicy.uvol},       {"OTPUSK", &tablicy.otpusk}};
    for (const auto& [imja, tablica] : obhod) {
        const std::vector<int32_t> zapisi = zapisiSotrudnika(*tablica, *kod);
        const int32_t zapis = zapisPrikaza(*tablica, zapisi, idDok);
        if (std::string(imja) != "TRUD") {
            zamenaPolej(word, imja, *tablica, zapis, tekstom);
            continue;
        }
        // The job before the order: the employee's history record just before the order's one.
        int32_t prezhnjaja = 0;
        // The loop starts at 1, so an order record that is the employee's first, or that is not in
        // the list, gives 0 and empty previous fields. Example: records 4, 9 and 15 with the order
        // at 15 give 9.
        for (size_t p = 1; p < zapisi.size(); ++p)
            if (zapisi[p] == zapis)
                prezhnjaja = zapisi[p - 1];
        // Runs after each TRUD field, so "<TRUD.PRED.OTDEL>" and "<TRUD.PRED.DOLZH>" are filled
        // right after their TRUD fields, through the same conversion.
        zamenaPolej(word, imja, *tablica, zapis, tekstom, [&](const std::string& pole) {
            if (pole == "OTDEL" || pole == "DOLZH")
                zamena(word, "<TRUD.PRED." + pole + ">",
                       prezhnjaja == 0 ? ""
                                       : tekstom(pole, znachenie(s.tablTrud, prezhnjaja, pole)));
        });
        // Unlike the card, here the marker is deleted only when there is no history.
        if (zapisi.empty())
            zamena(word, "<TRUD>", "");
    }

    // With false, the education level placeholder is not filled for orders.
    zamenaPostojannyh(word, s, pervajaZapis(s.tablOsnova, "KOD", std::to_string(*kod)), false);
    zamenaSpravochnikov(word, s, zapisOsnovy);
    zamenaKonstant(word, s);

    return sohranenieDokumenta(word, s, zapisOsnovy);
}

std::string raspechatatPrikaz(const Sostojanie& s, const TablicyPrikazov& tablicy, int vid,
                              int32_t zapisOsnovy, const std::function<void()>& sohranenie)
{
    const char* shablon = shablonPrikaza(vid);
    if (shablon == nullptr) {
        ShowMessage(kNetTipaPrikaza);
        return "";
    }
    // The employee is checked before the save question, so nothing is saved when no employee is
    // chosen. The template file is only checked after the save, inside pechatPrikaza.
    if (zapisOsnovy < 1 || znachenie(s.tablOsnova, zapisOsnovy, "KOD").empty()) {
        ShowMessage(kNetSotrudnika);
        return "";
    }
    if (!estZapisVZhurnale(tablicy.zhurDok, s.tekIdDok)) {
        if (!dialogs().askYesNo(kVoprosSohranitPrikaz))
            return "";
        // s.tekIdDok is read for printing only after sohranenie has run.
        sohranenie();
    }
    return pechatPrikaza(s, tablicy,
                         papkaPodProgrammoj(s.konfig.konfigDok, s.papkaProgrammy) + shablon,
                         zapisOsnovy, s.tekIdDok);
}

}  // namespace app
