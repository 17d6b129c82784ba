/*
 * Finds a table's records by the integer value of one field without scanning the table for each
 * query. The constructor sorts each record's trimmed field bytes into one list per integer value
 * or, when they do not read as an integer, into a single list of other texts, all in record order;
 * blank fields go in neither. Queries take a value's list, keep the entries that also contain the
 * text, and raise through oshibkaPolja where a non-integer entry contains it. zamena keeps the
 * lists equal to a fresh build after one field changes; the table is held by pointer and must
 * outlive the index.
 */
#include "app/main/code_index.h"

#include "platform/os/codepage.h"
#include "platform/os/errors.h"
#include "platform/os/numbers.h"
#include "tables/record_bytes.h"
#include "tables/select.h"

#include <algorithm>

namespace app {

using tables::detail::bajtyPolja;
using tables::detail::obrezka;

IndeksKodov::IndeksKodov(const Tablica& tablica, const std::string& imjaPolja)
    : tablica_(&tablica), pole_(tables::nomerPolja(tablica.baza(), imjaPolja))
{
    const tables::TBaza& baza = tablica.baza();
    // A field number outside 1 to the field count leaves both lists empty.
    if (pole_ < 1 || pole_ > tables::kolichestvoPolej(baza))
        return;
    // The records a selection scans: whole records of the area, the end byte left out.
    const size_t kolichestvo = tables::detail::kolZapisejVOblasti(baza, tablica.dannye());
    poZnacheniju_.reserve(kolichestvo);
    // Record numbers are 1-based, so entry i is record i + 1; appending in this ascending loop is
    // what keeps every list in record order, which the pass methods and zamena's binary search
    // rely on.
    for (size_t i = 0; i < kolichestvo; ++i) {
        const int32_t nomer = static_cast<int32_t>(i + 1);
        std::string_view tekst = obrezka(bajtyPolja(baza, tablica.dannye(), nomer, pole_));
        // A blank field never matches and never raises, so it is kept in no list.
        if (tekst.empty())
            continue;
        if (auto chislo = os::tryParseInteger(tekst))
            poZnacheniju_[*chislo].emplace_back(nomer, std::string(tekst));
        else
            neChisla_.emplace_back(nomer, std::string(tekst));
    }
}

void IndeksKodov::oshibkaPolja(int32_t nomer, const std::string& tekstPolja) const
{
    // Named by table, record and field, so that the officer can find the bad value.
    const std::string imja(tables::detail::obrezka(tablica_->baza().imjaPolja[size_t(pole_)]));
    const std::string gde =
        "В таблице " + tablica_->fajl() + ", запись " + std::to_string(nomer) + ", поле " + imja;
    const std::string tekst = os::cp1251ToUtf8(tekstPolja);
    // parseInteger is run only to take its own message for the bad text; should it succeed, the
    // bare field text is used instead.
    try {
        os::parseInteger(tekst);
    } catch (const os::ConversionError& oshibka) {
        throw os::ConversionError(gde + ": " + oshibka.what());
    }
    // Only fields that do not read as integers are ever named here.
    throw os::ConversionError(gde + ": " + tekst);
}

const IndeksKodov::Kandidaty* IndeksKodov::sZnacheniem(int32_t chislo) const
{
    auto najdeno = poZnacheniju_.find(chislo);
    return najdeno == poZnacheniju_.end() ? nullptr : &najdeno->second;
}

const IndeksKodov::Kandidaty* IndeksKodov::kandidaty(const std::string& igla, int32_t chislo) const
{
    // A field that contains the text but is not an integer makes the selection fail.
    for (const auto& [nomer, tekstPolja] : neChisla_)
        if (tekstPolja.find(igla) != std::string::npos)
            oshibkaPolja(nomer, tekstPolja);
    return sZnacheniem(chislo);
}

int32_t IndeksKodov::pervajaNaPuti(const std::string& igla, int32_t chislo) const
{
    if (tablica_ == nullptr || pole_ < 1)
        return 0;
    int32_t najdeno = 0;
    if (const Kandidaty* k = sZnacheniem(chislo))
        for (const auto& [nomer, tekstPolja] : *k)
            if (tekstPolja.find(igla) != std::string::npos) {
                najdeno = nomer;
                break;
            }
    // The pass meets the fields before the record found (all of them when there is none).
    for (const auto& [nomer, tekstPolja] : neChisla_) {
        // A record stands in only one list, so nomer never equals najdeno. For text "12" with
        // value-12 records 5 and 9 and a non-integer "12a" in record 3, record 3 raises; with
        // "12a" in record 8 instead, the loop stops there and 5 is returned.
        if (najdeno != 0 && nomer > najdeno)
            break;
        if (tekstPolja.find(igla) != std::string::npos)
            oshibkaPolja(nomer, tekstPolja);
    }
    return najdeno;
}

int32_t IndeksKodov::poslednjajaNaPuti(const std::string& igla, int32_t chislo) const
{
    if (tablica_ == nullptr || pole_ < 1)
        return 0;
    int32_t najdeno = 0;
    if (const Kandidaty* k = sZnacheniem(chislo))
        for (auto i = k->rbegin(); i != k->rend(); ++i)
            if (i->second.find(igla) != std::string::npos) {
                najdeno = i->first;
                break;
            }
    // Mirrors the forward pass from the last record down, so only non-integer fields after the
    // record found can raise.
    for (auto i = neChisla_.rbegin(); i != neChisla_.rend(); ++i) {
        if (najdeno != 0 && i->first < najdeno)
            break;
        if (i->second.find(igla) != std::string::npos)
            oshibkaPolja(i->first, i->second);
    }
    return najdeno;
}

std::vector<int32_t> IndeksKodov::zapisi(const std::string& tekst) const
{
    std::vector<int32_t> nomera;
    if (tablica_ == nullptr || pole_ < 1 || tekst.empty())
        return nomera;
    // The field bytes are CP1251, so the containment test uses the converted text; the non-integer
    // branch hands the selection the text as given.
    const std::string igla = os::utf8ToCp1251(tekst);
    std::optional<int32_t> chislo = os::tryParseInteger(igla);
    if (!chislo) {
        // A text that is not an integer: the selection itself says what it gives (nothing, or
        // the conversion error when a field contains the text).
        tables::TIndex indeks;
        tables::otborChisloIndeks(tablica_->baza(), tablica_->dannye(), pole_, tekst, indeks);
        // The selection's index is taken from its second element on.
        nomera.assign(indeks.begin() + 1, indeks.end());
        return nomera;
    }
    // Equal value is not enough, since the field must also contain the text: bytes "0012" reading
    // as 12 match text "12", while bytes "12" do not match text "012".
    if (const Kandidaty* k = kandidaty(igla, *chislo))
        for (const auto& [nomer, tekstPolja] : *k)
            if (tekstPolja.find(igla) != std::string::npos)
                nomera.push_back(nomer);
    return nomera;
}

int32_t IndeksKodov::pervaja(const std::string& tekst) const
{
    // Unlike zapisi, the text is used unconverted; a non-integer text, or no table or field, goes
    // through zapisi, which gives nothing or raises as the selection does.
    std::optional<int32_t> chislo = os::tryParseInteger(tekst);
    if (!chislo || tablica_ == nullptr || pole_ < 1) {
        std::vector<int32_t> nomera = zapisi(tekst);
        return nomera.empty() ? 0 : nomera.front();
    }
    // The list is in record order, so the first entry containing the text is the lowest record
    // number.
    if (const Kandidaty* k = kandidaty(tekst, *chislo))
        for (const auto& [nomer, tekstPolja] : *k)
            if (tekstPolja.find(tekst) != std::string::npos)
                return nomer;
    return 0;
}

int32_t IndeksKodov::poslednjaja(const std::string& tekst) const
{
    std::optional<int32_t> chislo = os::tryParseInteger(tekst);
    if (!chislo || tablica_ == nullptr || pole_ < 1) {
        std::vector<int32_t> nomera = zapisi(tekst);
        return nomera.empty() ? 0 : nomera.back();
    }
    if (const Kandidaty* k = kandidaty(tekst, *chislo))
        for (auto i = k->rbegin(); i != k->rend(); ++i)
            if (i->second.find(tekst) != std::string::npos)
                return i->first;
    return 0;
}

IndeksKodov::Kandidaty* IndeksKodov::spisokDlja(std::string_view tekst, bool sozdat)
{
    if (tekst.empty())
        return nullptr;
    const std::optional<int32_t> chislo = os::tryParseInteger(tekst);
    // Every non-blank text that is not an integer shares the one neChisla_ list.
    if (!chislo)
        return &neChisla_;
    // Only the insertion side creates a map entry, so a lookup for removal never leaves an empty
    // one behind.
    if (sozdat)
        return &poZnacheniju_[*chislo];
    auto najdeno = poZnacheniju_.find(*chislo);
    return najdeno == poZnacheniju_.end() ? nullptr : &najdeno->second;
}

void IndeksKodov::zamena(int32_t nomer, std::string_view staroe, std::string_view novoe)
{
    // Equal bytes belong in the same list at the same place, so nothing moves.
    if (staroe == novoe)
        return;
    // Each list stays in record order.
    auto mesto = [nomer](Kandidaty& k) {
        // With records 3 and 9 listed under value 12, record 5 changing to "12" is placed between
        // them, keeping the order a fresh build gives.
        return std::lower_bound(k.begin(), k.end(), nomer,
                                [](const auto& zapis, int32_t n) { return zapis.first < n; });
    };
    if (Kandidaty* k = spisokDlja(staroe, false)) {
        auto i = mesto(*k);
        if (i != k->end() && i->first == nomer)
            k->erase(i);
        // An emptied value list is dropped, since a fresh build would have no key and sZnacheniem
        // must then return nullptr; the dereference holds because only an integer text has a map
        // list.
        if (k->empty() && k != &neChisla_)
            poZnacheniju_.erase(*os::tryParseInteger(staroe));
    }
    if (Kandidaty* k = spisokDlja(novoe, true))
        k->emplace(mesto(*k), nomer, std::string(novoe));
}

}  // namespace app
