#include "app/model/indeks_kodov.h"

#include "platform/os/codepage.h"
#include "platform/os/errors.h"
#include "platform/os/large_pages.h"
#include "platform/os/numbers.h"
#include "tables/record_bytes.h"
#include "tables/select.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace app {

using tables::detail::bajtyPolja;
using tables::detail::obrezka;

namespace {

// The integer's own decimal digits, as a field holding it plainly reads.
std::string_view cifry(int32_t chislo, char (&bufer)[12])
{
    const auto rezultat = std::to_chars(bufer, bufer + sizeof bufer, chislo);
    return {bufer, static_cast<size_t>(rezultat.ptr - bufer)};
}

// Whether a text that reads as an integer is written as the integer's own decimal digits: no
// sign but a minus, no leading zero ("0" itself aside), as cifry gives them.
bool pisanoProsto(std::string_view tekst)
{
    const std::string_view cifryTeksta = tekst.front() == '-' ? tekst.substr(1) : tekst;
    return cifryTeksta.front() != '+' && (cifryTeksta.front() != '0' || tekst.size() == 1);
}

bool vTekste(std::string_view tekst, std::string_view igla)
{
    return tekst.find(igla) != std::string_view::npos;
}

// Records of one non-integer field by record number, for the searches in record order.
auto mestoNeChisla(std::vector<std::pair<int32_t, std::string>>& neChisla, int32_t nomer)
{
    return std::lower_bound(neChisla.begin(), neChisla.end(), nomer,
                            [](const auto& zapis, int32_t n) { return zapis.first < n; });
}

}  // namespace

// ---------------------------------------------------------------- the slots

namespace {

// Slot counts: primes, each about twice the one before.
constexpr std::array<size_t, 27> kSlotov = {
    17,      37,       79,       163,      331,      673,       1361,      2729,      5471,
    10949,   21911,    43853,    87719,    175447,   350899,    701819,    1403641,   2807303,
    5614657, 11229331, 22458671, 44917381, 89834777, 179669557, 359339171, 718678369, 1437356741};

// Where the probe for an integer starts: its remainder by the prime slot count, so that codes
// given one after another lie in neighbouring slots (a pass over a table in its order reads the
// slots in order) while codes with a common step still spread over all slots.
size_t nachaloProby(int32_t chislo, size_t slotov)
{
    return static_cast<size_t>(static_cast<uint32_t>(chislo) % slotov);
}

size_t sledujushchij(size_t i, size_t slotov)
{
    return i + 1 == slotov ? 0 : i + 1;
}

// The slots for `chisel` integers: at least twice as many, so that at most half are taken.
size_t slotovDlja(size_t chisel)
{
    return *std::lower_bound(kSlotov.begin(), kSlotov.end() - 1, 2 * (chisel + 1));
}

// How many integers the pairs (record, integer) hold, at most: counted exactly on a bitmap when
// their range is at most 8 times their count (codes given one after another), else the runs of
// equal neighbours, which are at least as many.
size_t razlichnyhNeBolee(const std::vector<std::pair<int32_t, int32_t>>& celye)
{
    if (celye.empty())
        return 0;
    int64_t naimenshee = celye.front().second;
    int64_t naibolshee = naimenshee;
    size_t serij = 1;
    for (size_t i = 1; i < celye.size(); ++i) {
        naimenshee = std::min<int64_t>(naimenshee, celye[i].second);
        naibolshee = std::max<int64_t>(naibolshee, celye[i].second);
        serij += celye[i].second != celye[i - 1].second ? 1 : 0;
    }
    const uint64_t razmah = static_cast<uint64_t>(naibolshee - naimenshee);
    if (razmah / 8 > celye.size())
        return serij;
    std::vector<uint64_t> vstrecheno(razmah / 64 + 1);
    size_t razlichnyh = 0;
    for (const auto& para : celye) {
        const uint64_t i = static_cast<uint64_t>(para.second - naimenshee);
        const uint64_t bit = uint64_t{1} << (i % 64);
        razlichnyh += (vstrecheno[i / 64] & bit) == 0 ? 1 : 0;
        vstrecheno[i / 64] |= bit;
    }
    return razlichnyh;
}

}  // namespace

IndeksKodov::IndeksKodov(const Tablica& tablica, const std::string& imjaPolja)
    : tablica_(&tablica), pole_(tables::nomerPolja(tablica.baza(), imjaPolja))
{
    const tables::TBaza& baza = tablica.baza();
    if (pole_ < 1 || pole_ > tables::kolichestvoPolej(baza))
        return;
    // The records a selection scans: whole records of the area, the end byte left out.
    const size_t kolichestvo = tables::detail::kolZapisejVOblasti(baza, tablica.dannye());
    // Each field is read once; the slots are sized for all the integers before any is placed,
    // and the integers' further records are laid down in one piece, so that the build neither
    // rebuilds the slots nor takes memory for each integer. The buffers take some megabytes for
    // a long history table, in large pages faulted in at once.
    std::vector<std::pair<int32_t, int32_t>> celye;  // record and integer, in record order
    os::reserveBriefly(celye, kolichestvo, kolichestvo);
    for (size_t i = 0; i < kolichestvo; ++i) {
        const int32_t nomer = static_cast<int32_t>(i + 1);
        const std::string_view tekst = obrezka(bajtyPolja(baza, tablica.dannye(), nomer, pole_));
        if (tekst.empty())
            continue;
        const std::optional<int32_t> chislo = os::tryParseInteger(tekst);
        if (!chislo) {
            neChisla_.emplace_back(nomer, std::string(tekst));
            continue;
        }
        if (!pisanoProsto(tekst))
            inachePisannye_.emplace(nomer, std::string(tekst));
        celye.emplace_back(nomer, *chislo);
    }
    if (const size_t razlichnyh = razlichnyhNeBolee(celye); razlichnyh > 0) {
        const size_t slotov = slotovDlja(razlichnyh);
        os::reserveLarge(sloty_, slotov, slotov);
        sloty_.assign(slotov, Znachenie{});
    }
    // First the slots, each counting its further records (as a negative number); each pair then
    // keeps its slot in place of its integer. At most half of the slots are taken, so that none
    // is rebuilt here and the slots kept stay where they are.
    size_t mesta = 0;  // the runs' lengths and records
    for (auto& [nomer, chislo] : celye) {
        Znachenie& z = mesto(chislo);
        if (z.pervaja == kSvoboden)
            z.pervaja = nomer;
        else
            mesta += z.ostalnye-- == 0 ? 2 : 1;
        chislo = static_cast<int32_t>(&z - sloty_.data());
    }
    // ... then a run of that length for each slot with further records, filled in record order;
    // a run's first element counts the records put so far and ends as its length.
    os::reserveLarge(obshchie_, mesta, mesta);
    obshchie_.assign(mesta, 0);
    size_t nachalo = 0;
    for (Znachenie& z : sloty_)
        if (z.ostalnye < 0) {
            const size_t dlina = size_t(-z.ostalnye);
            z.ostalnye = -1 - static_cast<int32_t>(nachalo);
            nachalo += 1 + dlina;
        }
    for (const auto& [nomer, slot] : celye) {
        const Znachenie& z = sloty_[size_t(slot)];
        if (z.pervaja != nomer) {
            int32_t* run = &obshchie_[size_t(-1 - z.ostalnye)];
            run[1 + (*run)++] = nomer;
        }
    }
}

std::span<const int32_t> IndeksKodov::dalee(const Znachenie& z) const
{
    if (z.ostalnye > 0)
        return ostalnye_[size_t(z.ostalnye - 1)];
    if (z.ostalnye < 0) {
        const int32_t* run = &obshchie_[size_t(-1 - z.ostalnye)];
        return {run + 1, size_t(*run)};
    }
    return {};
}

std::vector<int32_t>& IndeksKodov::svoiDalee(Znachenie& z)
{
    if (z.ostalnye <= 0) {
        const std::span<const int32_t> bylo = dalee(z);
        ostalnye_.emplace_back(bylo.begin(), bylo.end());
        z.ostalnye = static_cast<int32_t>(ostalnye_.size());
    }
    return ostalnye_[size_t(z.ostalnye - 1)];
}

const IndeksKodov::Znachenie* IndeksKodov::najti(int32_t chislo) const
{
    if (sloty_.empty())
        return nullptr;
    for (size_t i = nachaloProby(chislo, sloty_.size());; i = sledujushchij(i, sloty_.size())) {
        const Znachenie& z = sloty_[i];
        if (z.pervaja == kSvoboden)
            return nullptr;
        if (z.pervaja != kOsvobozhden && z.chislo == chislo)
            return &z;
    }
}

IndeksKodov::Znachenie& IndeksKodov::mesto(int32_t chislo)
{
    if ((zanjato_ + 1) * 2 > sloty_.size())
        rasshirenie();
    Znachenie* osvobozhdennyj = nullptr;
    for (size_t i = nachaloProby(chislo, sloty_.size());; i = sledujushchij(i, sloty_.size())) {
        Znachenie& z = sloty_[i];
        if (z.pervaja == kSvoboden) {
            // Not held anywhere: an emptied slot on the way is taken again before a free one.
            Znachenie& novyj = osvobozhdennyj != nullptr ? *osvobozhdennyj : z;
            if (&novyj == &z)
                ++zanjato_;
            novyj.chislo = chislo;
            return novyj;
        }
        if (z.pervaja == kOsvobozhden) {
            if (osvobozhdennyj == nullptr)
                osvobozhdennyj = &z;
        } else if (z.chislo == chislo) {
            return z;
        }
    }
}

void IndeksKodov::rasshirenie()
{
    size_t zhivyh = 0;
    for (const Znachenie& z : sloty_)
        zhivyh += z.pervaja > 0 ? 1 : 0;
    const size_t slotov = slotovDlja(2 * zhivyh + 1);
    const std::vector<Znachenie> starye = std::exchange(sloty_, std::vector<Znachenie>(slotov));
    zanjato_ = 0;
    for (const Znachenie& z : starye) {
        if (z.pervaja <= 0)
            continue;
        size_t i = nachaloProby(z.chislo, slotov);
        while (sloty_[i].pervaja != kSvoboden)
            i = sledujushchij(i, slotov);
        sloty_[i] = z;
        ++zanjato_;
    }
}

void IndeksKodov::dobavit(int32_t chislo, int32_t nomer)
{
    Znachenie& z = mesto(chislo);
    if (z.pervaja <= 0) {
        z.pervaja = nomer;
        return;
    }
    if (nomer < z.pervaja)
        std::swap(nomer, z.pervaja);
    std::vector<int32_t>& svoi = svoiDalee(z);
    svoi.insert(std::lower_bound(svoi.begin(), svoi.end(), nomer), nomer);
}

void IndeksKodov::ubrat(int32_t chislo, int32_t nomer)
{
    Znachenie* z = const_cast<Znachenie*>(najti(chislo));
    if (z == nullptr)
        return;
    if (z->pervaja == nomer) {
        // The next record moves into the slot; without one the slot is emptied, and its empty
        // list goes with it to the integer that takes the slot again.
        if (!dalee(*z).empty()) {
            std::vector<int32_t>& svoi = svoiDalee(*z);
            z->pervaja = svoi.front();
            svoi.erase(svoi.begin());
        } else {
            z->pervaja = kOsvobozhden;
        }
        return;
    }
    const std::span<const int32_t> bylo = dalee(*z);
    if (std::binary_search(bylo.begin(), bylo.end(), nomer)) {
        std::vector<int32_t>& svoi = svoiDalee(*z);
        svoi.erase(std::lower_bound(svoi.begin(), svoi.end(), nomer));
    }
}

template <class F>
int32_t IndeksKodov::obhod(const Znachenie& z, bool sKonca, F f) const
{
    const std::span<const int32_t> zapisi = dalee(z);
    if (!sKonca && f(z.pervaja))
        return z.pervaja;
    if (!sKonca) {
        for (int32_t nomer : zapisi)
            if (f(nomer))
                return nomer;
        return 0;
    }
    for (auto i = zapisi.rbegin(); i != zapisi.rend(); ++i)
        if (f(*i))
            return *i;
    return f(z.pervaja) ? z.pervaja : 0;
}

bool IndeksKodov::soderzhit(int32_t nomer, std::string_view igla, bool prostoe) const
{
    if (!inachePisannye_.empty())
        if (auto najdeno = inachePisannye_.find(nomer); najdeno != inachePisannye_.end())
            return vTekste(najdeno->second, igla);
    return prostoe;
}

bool IndeksKodov::vCifrah(int32_t chislo, std::string_view igla)
{
    char bufer[12];
    const std::string_view svoi = cifry(chislo, bufer);
    // The text is most often the integer's own digits (a code as the list holds it).
    return svoi == igla || vTekste(svoi, igla);
}

// ---------------------------------------------------------------- the look-ups

void IndeksKodov::oshibkaPolja(int32_t nomer, const std::string& tekstPolja) const
{
    // Named by table, record and field, so that the officer can find the bad value.
    const std::string imja(tables::detail::obrezka(tablica_->baza().imjaPolja[size_t(pole_)]));
    const std::string gde =
        "В таблице " + tablica_->fajl() + ", запись " + std::to_string(nomer) + ", поле " + imja;
    const std::string tekst = os::cp1251ToUtf8(tekstPolja);
    try {
        os::parseInteger(tekst);
    } catch (const os::ConversionError& oshibka) {
        throw os::ConversionError(gde + ": " + oshibka.what());
    }
    // Only fields that do not read as integers are ever named here.
    throw os::ConversionError(gde + ": " + tekst);
}

void IndeksKodov::proverkaNeChisel(const std::string& igla) const
{
    // A field that contains the text but is not an integer makes the selection fail.
    for (const auto& [nomer, tekstPolja] : neChisla_)
        if (vTekste(tekstPolja, igla))
            oshibkaPolja(nomer, tekstPolja);
}

int32_t IndeksKodov::kraynjaja(const std::string& igla, int32_t chislo, bool sKonca) const
{
    const Znachenie* z = najti(chislo);
    return z == nullptr ? 0
                        : obhod(*z, sKonca, [&, prostoe = vCifrah(chislo, igla)](int32_t nomer) {
                              return soderzhit(nomer, igla, prostoe);
                          });
}

int32_t IndeksKodov::pervajaNaPuti(const std::string& igla, int32_t chislo) const
{
    if (tablica_ == nullptr || pole_ < 1)
        return 0;
    const int32_t najdeno = kraynjaja(igla, chislo, false);
    // The pass meets the fields before the record found (all of them when there is none).
    for (const auto& [nomer, tekstPolja] : neChisla_) {
        if (najdeno != 0 && nomer > najdeno)
            break;
        if (vTekste(tekstPolja, igla))
            oshibkaPolja(nomer, tekstPolja);
    }
    return najdeno;
}

int32_t IndeksKodov::poslednjajaNaPuti(const std::string& igla, int32_t chislo) const
{
    if (tablica_ == nullptr || pole_ < 1)
        return 0;
    const int32_t najdeno = kraynjaja(igla, chislo, true);
    for (auto i = neChisla_.rbegin(); i != neChisla_.rend(); ++i) {
        if (najdeno != 0 && i->first < najdeno)
            break;
        if (vTekste(i->second, igla))
            oshibkaPolja(i->first, i->second);
    }
    return najdeno;
}

std::vector<int32_t> IndeksKodov::zapisi(const std::string& tekst) const
{
    std::vector<int32_t> nomera;
    if (tablica_ == nullptr || pole_ < 1 || tekst.empty())
        return nomera;
    const std::string igla = os::utf8ToCp1251(tekst);
    std::optional<int32_t> chislo = os::tryParseInteger(igla);
    if (!chislo) {
        // A text that is not an integer: the selection itself says what it gives (nothing, or
        // the conversion error when a field contains the text).
        tables::TIndex indeks;
        tables::otborChisloIndeks(tablica_->baza(), tablica_->dannye(), pole_, tekst, indeks);
        nomera.assign(indeks.begin() + 1, indeks.end());
        return nomera;
    }
    proverkaNeChisel(igla);
    if (const Znachenie* z = najti(*chislo))
        obhod(*z, false, [&, prostoe = vCifrah(*chislo, igla)](int32_t nomer) {
            if (soderzhit(nomer, igla, prostoe))
                nomera.push_back(nomer);
            return false;
        });
    return nomera;
}

int32_t IndeksKodov::pervaja(const std::string& tekst) const
{
    std::optional<int32_t> chislo = os::tryParseInteger(tekst);
    if (!chislo || tablica_ == nullptr || pole_ < 1) {
        std::vector<int32_t> nomera = zapisi(tekst);
        return nomera.empty() ? 0 : nomera.front();
    }
    return pervaja(tekst, *chislo);
}

int32_t IndeksKodov::pervaja(const std::string& tekst, int32_t chislo) const
{
    if (tablica_ == nullptr || pole_ < 1)
        return 0;
    proverkaNeChisel(tekst);
    return kraynjaja(tekst, chislo, false);
}

int32_t IndeksKodov::poslednjaja(const std::string& tekst) const
{
    std::optional<int32_t> chislo = os::tryParseInteger(tekst);
    if (!chislo || tablica_ == nullptr || pole_ < 1) {
        std::vector<int32_t> nomera = zapisi(tekst);
        return nomera.empty() ? 0 : nomera.back();
    }
    return poslednjaja(tekst, *chislo);
}

int32_t IndeksKodov::poslednjaja(const std::string& tekst, int32_t chislo) const
{
    if (tablica_ == nullptr || pole_ < 1)
        return 0;
    proverkaNeChisel(tekst);
    return kraynjaja(tekst, chislo, true);
}

// ---------------------------------------------------------------- changes

void IndeksKodov::zamena(int32_t nomer, std::string_view staroe, std::string_view novoe)
{
    if (staroe == novoe)
        return;
    if (!staroe.empty()) {
        if (const std::optional<int32_t> chislo = os::tryParseInteger(staroe)) {
            ubrat(*chislo, nomer);
            inachePisannye_.erase(nomer);
        } else if (auto i = mestoNeChisla(neChisla_, nomer);
                   i != neChisla_.end() && i->first == nomer) {
            neChisla_.erase(i);
        }
    }
    if (novoe.empty())
        return;
    if (const std::optional<int32_t> chislo = os::tryParseInteger(novoe)) {
        dobavit(*chislo, nomer);
        if (!pisanoProsto(novoe))
            inachePisannye_.emplace(nomer, std::string(novoe));
    } else {
        neChisla_.emplace(mestoNeChisla(neChisla_, nomer), nomer, std::string(novoe));
    }
}

}  // namespace app
