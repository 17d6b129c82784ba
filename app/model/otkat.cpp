#include "app/model/otkat.h"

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
    shagi_.push_back([&tablica, kopija = tablica]() mutable {
        tablica = std::move(kopija);
        // A fresh counter: a cache kept over the changed table sees that it changed again.
        tablica.izmenenie([](tables::TBaza&, std::string&) {});
    });
}

void Otkat::vernut() noexcept
{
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
