#pragma once
// Generated tables for the application's benchmarks.
#include "tables/dbf.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_generator {

// A table of the field list filled by fill(record number, field name) for each field.
inline void napisatTablicu(const std::string& put, const std::string& polja, int zapisej,
                           const std::map<std::string, std::function<std::string(int)>>& znachenija)
{
    tables::sozdanieBazy(put, polja, 0);
    tables::TBaza baza;
    std::string dannye;
    tables::chtenieBazy(put, baza, dannye);
    std::vector<std::pair<int, const std::function<std::string(int)>*>> k;
    for (const auto& [imja, f] : znachenija)
        k.emplace_back(tables::nomerPolja(baza, imja), &f);
    dannye.reserve(static_cast<size_t>(zapisej + 1) * static_cast<size_t>(baza.dlinaZapisi));
    for (int n = 1; n <= zapisej; ++n) {
        tables::dobavlenieZapisi(baza, dannye);
        for (auto [pole, f] : k)
            tables::izmeneniePolja(baza, n, pole, (*f)(n), dannye);
    }
    tables::sohranenieBazy(put, baza, dannye, baza.kolZapisej);
}

inline std::string str(int v)
{
    return std::to_string(v);
}

// A full name for employee n as a staff list has them: surnames repeat (about one in sixty
// employees shares each), some are written with a hyphen, with ё or with a small first letter as
// typed, and whole names repeat among thousands. The names follow no order of n, so a list sorted
// by name visits the records out of table order.
inline std::string fio(int n)
{
    static const char* const familii[] = {
        "Иванов",   "Смирнов",  "Кузнецов",   "Попов",   "Васильев",      "Петров",
        "Соколов",  "Михайлов", "Новиков",    "Фёдоров", "Морозов",       "Волков",
        "Алексеев", "Лебедев",  "Семёнов",    "Егоров",  "Павлов",        "Козлов",
        "Степанов", "Николаев", "Орлов",      "Андреев", "Макаров",       "Никитин",
        "Захаров",  "Зайцев",   "Соловьёв",   "Борисов", "Яковлев",       "Григорьев",
        "Романов",  "Воробьёв", "Сергеев",    "Кузьмин", "Фролов",        "Александров",
        "Дмитриев", "Королёв",  "Гусев",      "Киселёв", "Ильин",         "Максимов",
        "Поляков",  "Сорокин",  "Виноградов", "Ковалёв", "Белов",         "Медведев",
        "Антонов",  "Тарасов",  "Жуков",      "Баранов", "Филиппов",      "Комаров",
        "Ёлкин",    "Елкин",    "ежов",       "Ежов",    "Петров-Водкин", "Салтыков-Щедрин"};
    static const char* const imena[] = {"Александр", "Алексей", "Андрей",  "Борис", "Василий",
                                        "Виктор",    "Дмитрий", "Евгений", "Иван",  "Игорь",
                                        "Михаил",    "Николай", "Олег",    "Павел", "Пётр",
                                        "Сергей",    "Юрий",    "Анна",    "Елена", "Ольга"};
    static const char* const otchestva[] = {"Александрович", "Алексеевич", "Андреевич",
                                            "Викторович",    "Иванович",   "Михайлович",
                                            "Николаевич",    "Петрович",   "Сергеевич"};
    const uint32_t h = static_cast<uint32_t>(n) * 2654435761u;
    return std::string(familii[(h >> 8) % std::size(familii)]) + " "
           + imena[(h >> 16) % std::size(imena)] + " "
           + otchestva[(h >> 24) % std::size(otchestva)];
}

}  // namespace bench_generator
