#include "app/main/spisok.h"

#include "app/model/indeks_kodov.h"
#include "app/model/spiski_kodov.h"

#include "platform/os/codepage.h"
#include "platform/os/numbers.h"
#include "tables/record_bytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace app {

namespace {

// Names of a reference book (departments, positions) by the numbers stored in a column; each
// distinct number is looked up once.
class Spravochnik {
public:
    Spravochnik(const Tablica& tablica, const char* pole, const char* udalen, const char* neUkazan)
        : tablica_(tablica), pole_(app::pole(tablica, pole)), udalen_(udalen), neUkazan_(neUkazan),
          indeks_(tablica.indeksPolja("NOM"))
    {
    }

    const std::string& imja(const std::string& nomer)
    {
        if (nomer.empty())
            return neUkazan_;
        auto [mesto, novoe] = imena_.try_emplace(nomer);
        if (novoe) {
            int32_t zapis = indeks_.pervaja(nomer);
            mesto->second = zapis == 0 ? udalen_
                                       : tables::znacheniePolja(tablica_.baza(), tablica_.dannye(),
                                                                zapis, pole_);
        }
        return mesto->second;
    }

private:
    const Tablica& tablica_;
    int pole_;
    std::string udalen_, neUkazan_;
    const IndeksKodov& indeks_;
    std::unordered_map<std::string, std::string> imena_;
};

// Which record of which table a column shows for a code.
enum class Zapis { Vse, Poslednjaja, Pervaja, Nikakaja };

// One shown column's cells: the table, the field and the record a code's cell shows, with the
// reference book that names a stored number.
class ChtenieStolbca {
public:
    ChtenieStolbca(const Sostojanie& s, const Stolbec_otobrazhenija& stolbec)
        : imja_(stolbec.poleBazy), nomer_(stolbec.nomerBazy)
    {
        if (imja_ == "S_TIP_N") {
            tablica_ = &s.tablSemja;  // every family record, whatever the table number
            zapis_ = Zapis::Vse;
        } else if (nomer_ == "4" || nomer_ == "6") {
            tablica_ = nomer_ == "4" ? &s.tablTrud : &s.tablVoen;
            zapis_ = Zapis::Poslednjaja;
        } else if (nomer_ == "1" || nomer_ == "3" || nomer_ == "2" || nomer_ == "5") {
            tablica_ = nomer_ == "2"   ? &s.tablPassport
                       : nomer_ == "5" ? &s.tablDopoln
                                       : &s.tablOsnova;
            zapis_ = Zapis::Pervaja;
        }
        // A table number the list does not know, or a field the table lacks, shows nothing.
        k_ = tablica_ != nullptr ? pole(*tablica_, imja_) : -1;
        static const IndeksKodov kPustoj;
        indeks_ = tablica_ != nullptr ? &tablica_->indeksPolja("KOD") : &kPustoj;
        if (zapis_ == Zapis::Pervaja && imja_ == "DOLZH")
            spravochnik_.emplace(s.tablDolzh, "DOLZH", "должность удалена", "должность не указана");
        else if (zapis_ == Zapis::Pervaja && imja_ == "OTDEL")
            spravochnik_.emplace(s.tablOtdel, "OTDEL", "отдел удален", "отдел не указан");
        vidRaboty_ = zapis_ == Zapis::Poslednjaja && nomer_ == "4" && imja_ == "VID_RAB";
        obrazovanie_ = zapis_ == Zapis::Pervaja && imja_ == "OBRAZ";
    }

    // What a column's look-up found for a code: the record it shows (0 for none), or for a
    // column of every record, the records.
    struct Najdeno {
        int32_t zapis = 0;
        std::vector<int32_t> vse;
    };

    // Whether the column looks records up (its table is known).
    bool ishchet() const { return zapis_ != Zapis::Nikakaja; }
    // Columns with the same look-up find the same records for a code.
    bool totZhePoisk(const ChtenieStolbca& drugoj) const
    {
        return indeks_ == drugoj.indeks_ && zapis_ == drugoj.zapis_;
    }
    // The look-up for the code; `chislo` is the code read as an integer, if it is one.
    void najti(const std::string& kod, std::optional<int32_t> chislo, Najdeno& najdeno) const
    {
        switch (zapis_) {
        case Zapis::Vse:
            najdeno.vse = indeks_->zapisi(kod);
            break;
        case Zapis::Pervaja:
            najdeno.zapis = chislo ? indeks_->pervaja(kod, *chislo) : indeks_->pervaja(kod);
            break;
        case Zapis::Poslednjaja:
            najdeno.zapis = chislo ? indeks_->poslednjaja(kod, *chislo) : indeks_->poslednjaja(kod);
            break;
        case Zapis::Nikakaja:
            break;
        }
    }

    // Asks the processor for the bytes the column will read of the records found, ahead of the
    // reading.
    void zaranee(const Najdeno& najdeno) const
    {
        if (zapis_ == Zapis::Vse)
            for (int32_t n : najdeno.vse)
                zaranee(n);
        else
            zaranee(najdeno.zapis);
    }

    // Appends the column's cell for what its look-up found to `tekst`.
    void dopisat(const Najdeno& najdeno, std::string& tekst)
    {
        const int32_t n = najdeno.zapis;
        switch (zapis_) {
        case Zapis::Vse:
            for (int32_t zapis : najdeno.vse) {
                tekst += ' ';
                dopisatPole(zapis, tekst);
            }
            break;
        case Zapis::Poslednjaja:
            if (vidRaboty_) {
                znachenie_.clear();
                dopisatPole(n, znachenie_);
                tekst += tekstVidaRaboty(znachenie_);
            } else {
                dopisatPole(n, tekst);
            }
            break;
        case Zapis::Pervaja:
            if (!spravochnik_ && !obrazovanie_) {
                dopisatPole(n, tekst);
                break;
            }
            znachenie_.clear();
            dopisatPole(n, znachenie_);
            if (spravochnik_)
                tekst += spravochnik_->imja(znachenie_);
            else if (const std::string* nazvanie = nazvanieObrazovanija(znachenie_))
                tekst += *nazvanie;
            else
                tekst += znachenie_;
            break;
        case Zapis::Nikakaja:
            break;
        }
    }

private:
    void zaranee(int32_t n) const
    {
        if (n <= 0 || k_ <= 0)
            return;
        const std::string_view bajty =
            tables::detail::bajtyPolja(tablica_->baza(), tablica_->dannye(), n, k_);
        if (!bajty.empty()) {
            __builtin_prefetch(bajty.data());
            __builtin_prefetch(bajty.data() + bajty.size() - 1);
        }
    }

    void dopisatPole(int32_t n, std::string& tekst) const
    {
        if (n > 0 && k_ > 0)
            os::appendCp1251AsUtf8(tables::detail::obrezka(tables::detail::bajtyPolja(
                                       tablica_->baza(), tablica_->dannye(), n, k_)),
                                   tekst);
    }

    const std::string& imja_;
    const std::string& nomer_;
    const Tablica* tablica_ = nullptr;
    Zapis zapis_ = Zapis::Nikakaja;
    int k_ = -1;
    const IndeksKodov* indeks_ = nullptr;
    std::optional<Spravochnik> spravochnik_;
    bool vidRaboty_ = false;    // the work kind's code, shown by its text
    bool obrazovanie_ = false;  // the education level's code, shown by its name
    std::string znachenie_;     // the stored text of a coded field
};

}  // namespace

void YachejkiSpiska::zapolnit(const Sostojanie& s, const std::vector<std::string>& kody)
{
    zagolovki_.clear();
    tekst_.clear();
    std::vector<ChtenieStolbca> chtenie;
    for (const Stolbec_otobrazhenija& stolbec : s.stolbcy) {
        if (stolbec.pokazStolbca != "1")
            continue;
        zagolovki_.push_back({stolbec.stolbGrid, stolbec.shirinaStolbca * 3});
        chtenie.emplace_back(s, stolbec);
    }
    stolbcov_ = chtenie.size();
    // The rows are visited in the order of their codes: the records of one code lie near those
    // of the next in every table (codes are given in the order employees are entered), so that a
    // list sorted by another column reads each table through in order, not at random. A code that
    // is not an integer is visited first, in list order, where its error is raised.
    std::vector<std::pair<int64_t, uint32_t>> poKodam(kody.size());
    for (uint32_t i = 0; i < kody.size(); ++i) {
        const std::optional<int32_t> chislo = os::tryParseInteger(kody[i]);
        poKodam[i] = {chislo ? *chislo : std::numeric_limits<int64_t>::min(), i};
    }
    std::sort(poKodam.begin(), poKodam.end());
    // Columns finding the same records of one table (the main table's name, position and
    // department) look them up once a row, where the first of them would.
    std::vector<size_t> poiskStolbca(stolbcov_, SIZE_MAX);
    size_t poiskov = 0;
    for (size_t c = 0; c < stolbcov_; ++c) {
        if (!chtenie[c].ishchet())
            continue;
        for (size_t d = 0; d < c && poiskStolbca[c] == SIZE_MAX; ++d)
            if (poiskStolbca[d] != SIZE_MAX && chtenie[d].totZhePoisk(chtenie[c]))
                poiskStolbca[c] = poiskStolbca[d];
        if (poiskStolbca[c] == SIZE_MAX)
            poiskStolbca[c] = poiskov++;
    }
    // The records of the rows a few steps ahead are looked up before their rows are written, and
    // their bytes asked for, so that reading the tables from memory overlaps with the work. A
    // look-up finds the same whenever it is made; one that fails ahead is left for its row, to
    // fail there in its turn, and nothing more is looked up ahead.
    constexpr size_t kVpered = 8;
    constexpr size_t kKolco = kVpered + 1;
    std::vector<ChtenieStolbca::Najdeno> najdeno(kKolco * poiskov);
    std::vector<size_t> izvestno(kKolco, 0);  // look-ups made ahead, in their order, by row
    bool vpered = poiskov > 0;
    auto celoe = [&](size_t i) {
        const int64_t chislo = poKodam[i].first;
        return chislo == std::numeric_limits<int64_t>::min()
                   ? std::nullopt
                   : std::optional<int32_t>(static_cast<int32_t>(chislo));
    };
    // Makes the look-ups of row i (in visiting order) ahead of its writing, while none fails.
    auto zaranee = [&](size_t i) {
        const size_t mesto = i % kKolco;
        izvestno[mesto] = 0;
        const std::string& kod = kody[poKodam[i].second];
        for (size_t c = 0; c < stolbcov_ && vpered; ++c) {
            const size_t p = poiskStolbca[c];
            if (p == SIZE_MAX)
                continue;
            ChtenieStolbca::Najdeno& n = najdeno[mesto * poiskov + p];
            if (p == izvestno[mesto]) {
                try {
                    chtenie[c].najti(kod, celoe(i), n);
                } catch (...) {
                    vpered = false;
                    break;
                }
                ++izvestno[mesto];
            }
            chtenie[c].zaranee(n);
        }
    };
    granicy_.assign(kody.size() * stolbcov_, {});
    tekst_.reserve(kody.size() * stolbcov_ * 16);
    for (size_t i = 0; i < std::min(kVpered, poKodam.size()); ++i)
        zaranee(i);
    for (size_t i = 0; i < poKodam.size(); ++i) {
        if (i + kVpered < poKodam.size())
            zaranee(i + kVpered);
        const size_t stroka = poKodam[i].second;
        const size_t mesto = i % kKolco;
        for (size_t c = 0; c < stolbcov_; ++c) {
            const size_t nachalo = tekst_.size();
            if (const size_t p = poiskStolbca[c]; p != SIZE_MAX) {
                ChtenieStolbca::Najdeno& n = najdeno[mesto * poiskov + p];
                if (p == izvestno[mesto]) {
                    chtenie[c].najti(kody[stroka], celoe(i), n);
                    ++izvestno[mesto];
                }
                chtenie[c].dopisat(n, tekst_);
            }
            granicy_[stroka * stolbcov_ + c] = {nachalo, tekst_.size() - nachalo};
        }
    }
}

std::vector<StolbecSpiska> soderzhimoeSpiska(const Sostojanie& s,
                                             const std::vector<std::string>& kody)
{
    const YachejkiSpiska yachejki(s, kody);
    std::vector<StolbecSpiska> stolbcy;
    for (size_t c = 0; c < yachejki.stolbcov(); ++c) {
        StolbecSpiska stolbec{yachejki.zagolovok(c).tekst, yachejki.zagolovok(c).shirina, {}};
        for (size_t r = 0; r < kody.size(); ++r)
            stolbec.yachejki.emplace_back(yachejki.tekst(r, c));
        stolbcy.push_back(std::move(stolbec));
    }
    return stolbcy;
}

}  // namespace app
