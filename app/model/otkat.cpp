/*
 * Each take stores a put-back step; vernut runs them last first and is called by the destructor
 * and move assignment, while prinjat drops them.
 */
#include "app/model/otkat.h"

#include <memory>

namespace app {

Otkat::Otkat(const std::vector<Tablica*>& tablicy)
{
    for (Tablica* t : tablicy)
        zapomnit(*t);
}

Otkat& Otkat::operator=(Otkat&& drugoj) noexcept
{
    if (this != &drugoj) {
        vernut();
        shagi_ = std::exchange(drugoj.shagi_, {});
    }
    return *this;
}

void Otkat::zapomnit(Tablica& tablica)
{
    // A mark rather than a copy: a save of one employee at 50,000 would copy some 120 MB.
    auto metka = std::make_shared<Tablica::Metka>(tablica);
    // The mark is held through a shared_ptr because std::function needs a copyable callable.
    shagi_.push_back([metka] { metka->vernut(); });
}

void Otkat::vernut() noexcept
{
    // Moving the steps out first leaves this one holding nothing afterwards.
    std::vector<std::function<void()>> shagi = std::exchange(shagi_, {});
    for (auto shag = shagi.rbegin(); shag != shagi.rend(); ++shag)
        (*shag)();
}

void zapomnitTekushchego(Otkat& otkat, Sostojanie& s)
{
    otkat.zapomnit(s.tekKod);
    otkat.zapomnit(s.tekZapOsnova);
    otkat.zapomnit(s.tekZapPassport);
    otkat.zapomnit(s.tekZapTrud);
    otkat.zapomnit(s.tekZapDopoln);
}

}  // namespace app
