/*
 * Loads whole tables from their files, writes them back and reads fields by name. The zagruzhena
 * flag links the two directions: zagruzkaTablicy sets it only after the engine's read returns, and
 * zapisTablic skips any table without it, reporting its file so that tekstNezapisannyh can name
 * it.
 */
#include "app/main/tablica.h"

#include "platform/os/files.h"

namespace app {

void zagruzkaTablicy(Tablica& tablica, const std::string& imjaFajla)
{
    // Lowered first so that a read that throws leaves the table marked unloaded.
    tablica.zagruzhena = false;
    tables::chtenieBazy(imjaFajla, tablica.baza, tablica.dannye);
    tablica.zagruzhena = true;
}

Tablica prochitannajaTablica(const std::string& imjaFajla)
{
    Tablica novaja;
    zagruzkaTablicy(novaja, imjaFajla);
    return novaja;
}

std::vector<std::string> zapisTablic(const std::vector<ZapisTablicy>& spisok)
{
    std::vector<std::string> propushcheny;
    for (const auto& [tablica, imjaFajla] : spisok) {
        if (!tablica->zagruzhena) {
            propushcheny.push_back(os::resolveFileName(imjaFajla));
            continue;
        }
        tables::sohranenieBazy(imjaFajla, tablica->baza, tablica->dannye, tablica->baza.kolZapisej);
    }
    return propushcheny;
}

std::string tekstNezapisannyh(const std::vector<std::string>& fajly)
{
    std::string tekst = "Таблица не была загружена, поэтому файл оставлен без изменений:";
    for (const std::string& fajl : fajly)
        tekst += "\n" + fajl;
    return tekst;
}

int pole(const Tablica& tablica, const std::string& imja)
{
    return tables::nomerPolja(tablica.baza, imja);
}

std::string znachenie(const Tablica& tablica, int32_t N, const std::string& imjaPolja)
{
    int k = pole(tablica, imjaPolja);
    // A field number below 1 means the name is unknown (pole gives -1), so empty text is returned.
    if (k < 1)
        return std::string();
    return tables::znacheniePolja(tablica.baza, tablica.dannye, N, k);
}

}  // namespace app
