#include "app/model/zagruzka_foto.h"

#include "platform/os/files.h"

namespace app {

namespace {

// The message about the file, unless it is the one told last.
std::string soobshchenie(Sostojanie& s, const std::string& fajl, const std::string& tekst)
{
    if (s.fotoNeProchitano == fajl)
        return std::string();
    s.fotoNeProchitano = fajl;
    return tekst;
}

}  // namespace

std::string zagruzkaFoto(TImage& kartinka, Sostojanie& s, const std::string& put)
{
    std::string oshibka;
    if (!put.empty()) {
        try {
            kartinka.Picture().LoadFromFile(put);
            s.fotoNeProchitano.clear();
            return std::string();
        } catch (const EPictureError& e) {
            oshibka = soobshchenie(s, put, e.what());
        }
    }
    const std::string bezFoto = s.fajlProgrammy("nonFoto.bmp");
    if (!os::fileExists(bezFoto)) {
        kartinka.Picture().Clear();
        if (put.empty())
            s.fotoNeProchitano.clear();
        return oshibka;
    }
    try {
        kartinka.Picture().LoadFromFile(bezFoto);
        if (put.empty())
            s.fotoNeProchitano.clear();
    } catch (const EPictureError& e) {
        kartinka.Picture().Clear();
        // The error about the employee's own photo is the one to show.
        if (put.empty())
            oshibka = soobshchenie(s, bezFoto, e.what());
    }
    return oshibka;
}

}  // namespace app
