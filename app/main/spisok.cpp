#include "app/main/spisok.h"

#include "app/model/indeks_kodov.h"
#include "app/model/spiski_kodov.h"

#include <map>
#include <unordered_map>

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

void zapolnenieStolbca(const Sostojanie& s, const Stolbec_otobrazhenija& stolbec,
                       const std::vector<std::string>& kody, std::vector<std::string>& yachejki)
{
    const std::string& imja = stolbec.poleBazy;
    const std::string& nomer = stolbec.nomerBazy;
    const Tablica* tablica = nullptr;
    Zapis zapis = Zapis::Nikakaja;
    if (imja == "S_TIP_N") {
        tablica = &s.tablSemja;  // every family record, whatever the table number
        zapis = Zapis::Vse;
    } else if (nomer == "4" || nomer == "6") {
        tablica = nomer == "4" ? &s.tablTrud : &s.tablVoen;
        zapis = Zapis::Poslednjaja;
    } else if (nomer == "1" || nomer == "3" || nomer == "2" || nomer == "5") {
        tablica = nomer == "2" ? &s.tablPassport : nomer == "5" ? &s.tablDopoln : &s.tablOsnova;
        zapis = Zapis::Pervaja;
    }
    // A table number the list does not know, or a field the table lacks, shows nothing.
    const int k = tablica != nullptr ? pole(*tablica, imja) : -1;
    auto tekst = [&](int32_t n) {
        return n > 0 && k > 0 ? tables::znacheniePolja(tablica->baza(), tablica->dannye(), n, k)
                              : std::string();
    };
    static const IndeksKodov kPustoj;
    const IndeksKodov& indeks = tablica != nullptr ? tablica->indeksPolja("KOD") : kPustoj;
    std::optional<Spravochnik> spravochnik;
    if (zapis == Zapis::Pervaja && imja == "DOLZH")
        spravochnik.emplace(s.tablDolzh, "DOLZH", "должность удалена", "должность не указана");
    else if (zapis == Zapis::Pervaja && imja == "OTDEL")
        spravochnik.emplace(s.tablOtdel, "OTDEL", "отдел удален", "отдел не указан");

    yachejki.reserve(kody.size());
    for (const std::string& kod : kody) {
        switch (zapis) {
        case Zapis::Vse: {
            std::string rodnye;
            for (int32_t n : indeks.zapisi(kod)) {
                rodnye += ' ';
                rodnye += tekst(n);
            }
            yachejki.push_back(std::move(rodnye));
            break;
        }
        case Zapis::Poslednjaja: {
            std::string znachenie = tekst(indeks.poslednjaja(kod));
            yachejki.push_back(nomer == "4" && imja == "VID_RAB" ? tekstVidaRaboty(znachenie)
                                                                 : std::move(znachenie));
            break;
        }
        case Zapis::Pervaja: {
            std::string znachenie = tekst(indeks.pervaja(kod));
            if (spravochnik)
                yachejki.push_back(spravochnik->imja(znachenie));
            else if (imja == "OBRAZ" && !znachenie.empty())
                yachejki.push_back(tekstObrazovanija(znachenie));
            else
                yachejki.push_back(std::move(znachenie));
            break;
        }
        case Zapis::Nikakaja:
            yachejki.emplace_back();
            break;
        }
    }
}

}  // namespace

std::vector<StolbecSpiska> soderzhimoeSpiska(const Sostojanie& s,
                                             const std::vector<std::string>& kody)
{
    std::vector<StolbecSpiska> stolbcy;
    for (const Stolbec_otobrazhenija& stolbec : s.stolbcy) {
        if (stolbec.pokazStolbca != "1")
            continue;
        StolbecSpiska pokaz{stolbec.stolbGrid, stolbec.shirinaStolbca * 3, {}};
        zapolnenieStolbca(s, stolbec, kody, pokaz.yachejki);
        stolbcy.push_back(std::move(pokaz));
    }
    return stolbcy;
}

}  // namespace app
