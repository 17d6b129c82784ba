// The marks a table can be put back to, and the steps back its changes keep while one is held.
#include "app/model/tablica.h"

#include <algorithm>

namespace app {

Tablica::Tablica(const Tablica& drugaja)
    : baza_(drugaja.baza_), dannye_(drugaja.dannye_), fajl_(drugaja.fajl_),
      zagruzhena_(drugaja.zagruzhena_), fajlKakProchitan_(drugaja.fajlKakProchitan_),
      schetchik_(drugaja.schetchik_)
{
}

namespace {

// A member of a table moved from: taken, or copied where the table has marks, which must see
// every change of it and nothing moves such a table.
template <class T>
T vzjat(T& chlen, bool kopija)
{
    return kopija ? T(chlen) : std::move(chlen);
}

}  // namespace

Tablica::Tablica(Tablica&& drugaja) noexcept
    : baza_(vzjat(drugaja.baza_, bool(drugaja.shagi_))),
      dannye_(vzjat(drugaja.dannye_, bool(drugaja.shagi_))),
      fajl_(vzjat(drugaja.fajl_, bool(drugaja.shagi_))), zagruzhena_(drugaja.zagruzhena_),
      fajlKakProchitan_(vzjat(drugaja.fajlKakProchitan_, bool(drugaja.shagi_))),
      schetchik_(drugaja.schetchik_)
{
}

Tablica& Tablica::operator=(const Tablica& drugaja)
{
    if (this != &drugaja)
        *this = Tablica(drugaja);
    return *this;
}

Tablica& Tablica::operator=(Tablica&& drugaja) noexcept
{
    if (this == &drugaja)
        return *this;
    Tablica vzjataja(std::move(drugaja));
    // The area this table loses is the step back of its marks.
    shagCelikom(std::move(dannye_));
    baza_ = std::move(vzjataja.baza_);
    dannye_ = std::move(vzjataja.dannye_);
    fajl_ = std::move(vzjataja.fajl_);
    zagruzhena_ = vzjataja.zagruzhena_;
    fajlKakProchitan_ = std::move(vzjataja.fajlKakProchitan_);
    schetchik_ = vzjataja.schetchik_;
    indeksy_ = Indeksy();
    return *this;
}

Tablica::~Tablica()
{
    otcepitMetki();
}

size_t Tablica::shagNazad(Shag::Vid vid, size_t mesto, size_t dlina)
{
    if (!shagi_)
        return 0;
    const size_t shagov = shagi_->shagi.size();
    shagi_->shagi.push_back({vid, mesto, dlina, shagi_->bajty.size()});
    try {
        shagi_->bajty.append(dannye_, mesto, dlina);
    } catch (...) {
        shagi_->shagi.pop_back();
        throw;
    }
    return shagov;
}

size_t Tablica::shagCelikom(std::string&& dannye)
{
    if (!shagi_)
        return 0;
    const size_t shagov = shagi_->shagi.size();
    shagi_->shagi.push_back({Shag::Vid::Celikom, 0, 0, shagi_->celye.size()});
    try {
        shagi_->celye.push_back(std::move(dannye));
    } catch (...) {
        shagi_->shagi.pop_back();
        throw;
    }
    return shagov;
}

size_t Tablica::shagCelikom()
{
    return shagi_ ? shagCelikom(std::string(dannye_)) : 0;
}

void Tablica::otkazShaga(size_t shagov) noexcept
{
    if (!shagi_)
        return;
    while (shagi_->shagi.size() > shagov) {
        const Shag& shag = shagi_->shagi.back();
        if (shag.vid == Shag::Vid::Celikom)
            shagi_->celye.pop_back();
        else
            shagi_->bajty.resize(shag.gde);
        shagi_->shagi.pop_back();
    }
}

// Each step restores the area exactly as it stood before its change, so the steps undone from
// the last give the area of any earlier moment. The area never grows beyond a size it had, so
// no undo needs new memory but a whole area's, which it owns.
void Tablica::otkatShagov(size_t shagov) noexcept
{
    while (shagi_->shagi.size() > shagov) {
        const Shag shag = shagi_->shagi.back();
        const char* bajty = shagi_->bajty.data() + shag.gde;
        switch (shag.vid) {
        case Shag::Vid::Bajty:
            std::copy_n(bajty, shag.dlina, dannye_.begin() + std::ptrdiff_t(shag.mesto));
            break;
        case Shag::Vid::Hvost:
            dannye_.resize(shag.mesto);
            dannye_.append(bajty, shag.dlina);
            break;
        case Shag::Vid::Vstavka:
            dannye_.insert(shag.mesto, bajty, shag.dlina);
            break;
        case Shag::Vid::Celikom:
            dannye_ = std::move(shagi_->celye.back());
            break;
        }
        otkazShaga(shagi_->shagi.size() - 1);
    }
}

void Tablica::otcepitMetki() noexcept
{
    if (!shagi_)
        return;
    for (Metka* metka : shagi_->metki)
        metka->tablica_ = nullptr;
    shagi_.reset();
}

Tablica::Metka::Metka(Tablica& tablica)
    : tablica_(&tablica), shagov_(tablica.chisloShagov()), baza_(tablica.baza_),
      fajl_(tablica.fajl_), zagruzhena_(tablica.zagruzhena_),
      fajlKakProchitan_(tablica.fajlKakProchitan_)
{
    if (!tablica.shagi_)
        tablica.shagi_ = std::make_unique<Shagi>();
    tablica.shagi_->metki.push_back(this);
}

Tablica::Metka::~Metka()
{
    otcepit();
}

void Tablica::Metka::otcepit() noexcept
{
    if (tablica_ == nullptr)
        return;
    std::vector<Metka*>& metki = tablica_->shagi_->metki;
    metki.erase(std::find(metki.begin(), metki.end(), this));
    // The steps are kept while an earlier mark may still put them back.
    if (metki.empty())
        tablica_->shagi_.reset();
    tablica_ = nullptr;
}

void Tablica::Metka::vernut() noexcept
{
    if (tablica_ == nullptr)
        return;
    Tablica& t = *tablica_;
    t.otkatShagov(shagov_);
    t.baza_ = std::move(baza_);
    t.fajl_ = std::move(fajl_);
    t.zagruzhena_ = zagruzhena_;
    t.fajlKakProchitan_ = std::move(fajlKakProchitan_);
    // A fresh counter: a cache kept over the changed table sees that it changed again.
    t.otmetitIzmenenie();
    // Marks made after this one would put back steps that are gone: they hold nothing now.
    std::vector<Metka*>& metki = t.shagi_->metki;
    const auto eta = std::find(metki.begin(), metki.end(), this);
    for (auto pozdnjaja = eta + 1; pozdnjaja != metki.end(); ++pozdnjaja)
        (*pozdnjaja)->tablica_ = nullptr;
    metki.erase(eta + 1, metki.end());
    otcepit();
}

}  // namespace app
