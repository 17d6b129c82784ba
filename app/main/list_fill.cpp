/*
 * Builds the employee list's cells column by column: each shown column of s.stolbcy gets a header,
 * a width and one text per code, read from the table its table number chooses. Stored codes of
 * position and department are named through their reference books, and work kind and education
 * through fixed texts. One IndeksyZapolnenija lives for the whole fill, so an index on a table's
 * field is built at most once and shared by every column and row.
 */
#include "app/main/list_fill.h"

#include "app/main/code_index.h"

#include <map>

// Only "0" and "1" are known; any other value, an empty one included, gives "Не указан".
std::string tekstVidaRaboty(const std::string& vidRab)
{
    if (vidRab == "0")
        return "Постоянный сотрудник";
    if (vidRab == "1")
        return "Внешний совместитель";
    return "Не указан";
}

std::string tekstObrazovanija(const std::string& obraz)
{
    static const std::map<std::string, std::string> teksty = {
        {"0", "Начальное"}, {"1", "Среднее"},        {"2", "Средне-специальное"},
        {"3", "Высшее"},    {"4", "Ученая степень"}, {"-1", "Не указано"}};
    auto najdeno = teksty.find(obraz);
    // An unknown code is shown as stored: "7" gives "7".
    return najdeno == teksty.end() ? obraz : najdeno->second;
}

namespace {

// The indexes of one fill, each built when a column first needs it.
class IndeksyZapolnenija {
public:
    const IndeksKodov& po(const Tablica& tablica, const char* pole)
    {
        // Keyed by the table's address and the field name: the first request builds the index,
        // later ones return the same entry. The reference stays valid while this object lives,
        // because std::map nodes do not move.
        auto [mesto, novoe] = indeksy_.try_emplace(std::pair{&tablica, std::string(pole)});
        if (novoe)
            mesto->second = IndeksKodov(tablica, pole);
        return mesto->second;
    }

private:
    // Keyed by address, so the tables must stay in place and unreplaced for the whole fill.
    std::map<std::pair<const Tablica*, std::string>, IndeksKodov> indeksy_;
};

// The name in a reference book (departments, positions) for a stored number, or nothing.
std::optional<std::string> imjaPoNomeru(const Tablica& spravochnik, const char* pole,
                                        const std::string& nomer, IndeksyZapolnenija& indeksy)
{
    // Reference books are found by their NOM field; 0 means no record holds the number.
    int32_t zapis = indeksy.po(spravochnik, "NOM").pervaja(nomer);
    if (zapis == 0)
        return std::nullopt;
    return znachenie(spravochnik, zapis, pole);
}

std::string yachejka(const Sostojanie& s, const Stolbec_otobrazhenija& stolbec,
                     const std::string& kod, IndeksyZapolnenija& indeksy)
{
    const std::string& imja = stolbec.poleBazy;
    // Every family record of the code, each value preceded by a space: two records holding "A" and
    // "B" give " A B", and none gives "".
    if (imja == "S_TIP_N") {
        std::string rodnye;
        const int k = pole(s.tablSemja, "S_TIP_N");
        for (int32_t zapis : indeksy.po(s.tablSemja, "KOD").zapisi(kod))
            rodnye += " " + znacheniePolja(s.tablSemja.baza, s.tablSemja.dannye, zapis, k);
        return rodnye;
    }
    // Table "4" shows the code's last record, with VID_RAB turned into its text.
    if (stolbec.nomerBazy == "4") {
        int32_t zapis = indeksy.po(s.tablTrud, "KOD").poslednjaja(kod);
        std::string tekst = zapis > 0 ? znachenie(s.tablTrud, zapis, imja) : std::string();
        return imja == "VID_RAB" ? tekstVidaRaboty(tekst) : tekst;
    }
    if (stolbec.nomerBazy == "6") {
        int32_t zapis = indeksy.po(s.tablVoen, "KOD").poslednjaja(kod);
        return zapis > 0 ? znachenie(s.tablVoen, zapis, imja) : std::string();
    }
    const Tablica* tablica = nullptr;
    // Table numbers "1" and "3" both read the main table.
    if (stolbec.nomerBazy == "1" || stolbec.nomerBazy == "3")
        tablica = &s.tablOsnova;
    else if (stolbec.nomerBazy == "2")
        tablica = &s.tablPassport;
    else if (stolbec.nomerBazy == "5")
        tablica = &s.tablDopoln;
    if (tablica == nullptr)
        return std::string();  // a table number the list does not know shows nothing
    // The code's first record; without one the text is empty, which DOLZH and OTDEL show as "not
    // given" below.
    int32_t zapis = indeksy.po(*tablica, "KOD").pervaja(kod);
    std::string tekst = zapis > 0 ? znachenie(*tablica, zapis, imja) : std::string();
    if (imja == "DOLZH") {
        // An empty number and a number missing from the reference book get different texts.
        if (tekst.empty())
            return "должность не указана";
        return imjaPoNomeru(s.tablDolzh, "DOLZH", tekst, indeksy).value_or("должность удалена");
    }
    if (imja == "OTDEL") {
        if (tekst.empty())
            return "отдел не указан";
        return imjaPoNomeru(s.tablOtdel, "OTDEL", tekst, indeksy).value_or("отдел удален");
    }
    if (imja == "OBRAZ" && !tekst.empty())
        return tekstObrazovanija(tekst);
    return tekst;
}

}  // namespace

std::vector<StolbecSpiska> soderzhimoeSpiska(const Sostojanie& s,
                                             const std::vector<std::string>& kody)
{
    IndeksyZapolnenija indeksy;
    std::vector<StolbecSpiska> stolbcy;
    for (const Stolbec_otobrazhenija& stolbec : s.stolbcy) {
        // Only columns flagged "1" appear, so the result may hold fewer columns than s.stolbcy.
        if (stolbec.pokazStolbca != "1")
            continue;
        // The stored width is multiplied by 3: a stored 20 gives 60.
        StolbecSpiska pokaz{stolbec.stolbGrid, stolbec.shirinaStolbca * 3, {}};
        pokaz.yachejki.reserve(kody.size());
        for (const std::string& kod : kody)
            pokaz.yachejki.push_back(yachejka(s, stolbec, kod, indeksy));
        stolbcy.push_back(std::move(pokaz));
    }
    return stolbcy;
}
