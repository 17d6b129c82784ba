/*
 * Keeps each action tied to the records the user actually saw. Each grid fill and each editor
 * target stores the table's change counter, and each action compares it with the table's current
 * counter before changing anything. celStroki and novajaZapis give an editor its target, and
 * zapisVCel and otmenaCeli finish it. udalenieStroki removes a row and shifts an open target to
 * match. After each of their own changes, these functions store the new counter, so only changes
 * made elsewhere lead to a refusal.
 */
#include "app/card/redaktor_zapisej.h"

#include "app/card/karta.h"
#include "app/model/indeks_kodov.h"
#include "platform/os/numbers.h"
#include "tables/select.h"

#include <algorithm>

namespace app {

namespace {

// A record counts as the employee's only when its number lies within the table and its KOD parses
// to the code. Record 0 therefore never matches.
bool zapisSotrudnika(const Tablica& t, int32_t zapis, int32_t kod)
{
    return zapis >= 1 && zapis <= t.kolZapisej()
           && os::tryParseInteger(znachenie(t, zapis, "KOD")) == kod;
}

std::string imjaTablicy(const Tablica& t)
{
    return t.fajl().empty() ? std::string("таблица не загружена") : t.fajl();
}

// The code is written only when the table has KOD. The new record's number is the record count
// after the append.
int32_t dobavitZapisSKodom(Tablica& t, int32_t kod)
{
    t.dobavlenieZapisi();
    if (pole(t, "KOD") > 0)
        t.izmeneniePolja(t.kolZapisej(), "KOD", std::to_string(kod));
    return t.kolZapisej();
}

}  // namespace

void izmenenaVDrugomOkne(const RedaktorTablicy& r)
{
    throw OtkazKarty("Сведения " + std::string(r.chto) + " (" + imjaTablicy(r.tablica)
                     + ") изменились в другом окне, пока карточка была открыта. Ничего не "
                       "изменено; выберите запись в обновлённом списке заново.");
}

int32_t StrokiSotrudnika::zapis(int stroka) const
{
    // Row 0 is the caption row, and rows past the last record give 0. For example, with indeks {0,
    // 7, 12}, row 2 gives record 12 and row 3 gives 0.
    return stroka >= 1 && stroka < int(indeks.size()) ? indeks[size_t(stroka)] : 0;
}

StrokiSotrudnika pokazZapisejSotrudnika(const Tablica& t, int32_t kod, os::GridTarget& setka)
{
    StrokiSotrudnika stroki;
    stroki.schetchik = t.schetchik();
    tables::TBaza vybrannye = t.baza();
    // The table's index of its codes finds the employee's records, as the numeric selection
    // would, without a pass over every record.
    const std::vector<int32_t> nomera = t.indeksPolja("KOD").zapisi(std::to_string(kod));
    stroki.indeks.insert(stroki.indeks.end(), nomera.begin(), nomera.end());
    // A negative record length counts as 0, which makes every copied record empty.
    const size_t dlina = size_t(std::max(t.baza().dlinaZapisi, 0));
    std::string oblast;
    oblast.reserve(nomera.size() * dlina);
    // The matching records are copied, in index order, into one contiguous block. The filler is
    // given a base whose record count matches that block, so it shows only those records.
    for (int32_t n : nomera)
        oblast.append(t.dannye(), size_t(n - 1) * dlina, dlina);
    vybrannye.kolZapisej = stroki.kolichestvo();
    tables::pokazBazy(vybrannye, oblast, setka);
    return stroki;
}

void stolbecPolja(os::GridTarget& setka, const Tablica& t, const char* imja, int shirina,
                  const char* zagolovok)
{
    const int k = pole(t, imja);
    if (k < 1)
        return;
    setka.setColWidth(k, shirina);
    if (zagolovok != nullptr)
        setka.setCellText(k, 0, zagolovok);
}

CelRedaktora celStroki(const RedaktorTablicy& r, const StrokiSotrudnika& stroki, int stroka)
{
    if (r.tablica.schetchik() != stroki.schetchik)
        izmenenaVDrugomOkne(r);
    return {stroki.zapis(stroka), false, r.tablica.schetchik()};
}

CelRedaktora novajaZapis(const RedaktorTablicy& r)
{
    const int32_t zapis = dobavitZapisSKodom(r.tablica, r.kod);
    return {zapis, true, r.tablica.schetchik()};
}

void zapisVCel(const RedaktorTablicy& r, CelRedaktora& cel, const ZnachenijaPolej& znachenija)
{
    Tablica& t = r.tablica;
    // -1 is the mark udalenieStroki leaves when it removes the record this editor had open.
    if (cel.zapis < 0)
        throw OtkazKarty("Запись, открытая в редакторе сведений " + std::string(r.chto)
                         + ", удалена из списка. Ничего не записано.");
    // An existing record needs both an unchanged counter and the employee's KOD. A target with no
    // record yet skips both checks and gets a record appended.
    if (cel.zapis > 0 && (t.schetchik() != cel.schetchik || !zapisSotrudnika(t, cel.zapis, r.kod)))
        izmenenaVDrugomOkne(r);
    if (cel.zapis == 0)
        cel.zapis = dobavitZapisSKodom(t, r.kod);
    for (const auto& [imja, tekst] : znachenija)
        if (pole(t, imja) > 0)
            t.izmeneniePolja(cel.zapis, imja, tekst);
    // Storing the counter after writing lets a second "О К" from the same editor pass the check
    // above.
    cel.schetchik = t.schetchik();
}

void otmenaCeli(const RedaktorTablicy& r, CelRedaktora& cel)
{
    Tablica& t = r.tablica;
    // The appended record is removed only when nothing changed the table since and the record
    // still holds the code; otherwise it stays.
    if (cel.dobavlena && t.schetchik() == cel.schetchik && zapisSotrudnika(t, cel.zapis, r.kod))
        t.udalenieZapisi(cel.zapis);
    cel = CelRedaktora{};
}

void udalenieStroki(const RedaktorTablicy& r, const StrokiSotrudnika& stroki, int stroka,
                    CelRedaktora* otkrytyj)
{
    Tablica& t = r.tablica;
    if (t.schetchik() != stroki.schetchik)
        izmenenaVDrugomOkne(r);
    const int32_t zapis = stroki.zapis(stroka);
    if (!zapisSotrudnika(t, zapis, r.kod))
        return;
    // An open editor's record is followed only when nothing else changed the table since.
    const bool sledit =
        otkrytyj != nullptr && otkrytyj->zapis > 0 && otkrytyj->schetchik == t.schetchik();
    t.udalenieZapisi(zapis);
    if (sledit) {
        // For example, removing record 5 marks an open record 5 as -1, moves an open record 8 to
        // 7, and leaves an open record 3 alone.
        if (otkrytyj->zapis == zapis)
            otkrytyj->zapis = -1;
        else if (otkrytyj->zapis > zapis)
            --otkrytyj->zapis;
        // The editor takes the counter that includes this removal, so its next write is not
        // refused.
        otkrytyj->schetchik = t.schetchik();
    }
}

}  // namespace app
