#include "app/model/zagruzka_foto.h"

namespace app {

void zagruzkaFoto(TImage& kartinka, const Sostojanie& s, const std::string& put)
{
    const std::string bezFoto = s.fajlProgrammy("nonFoto.bmp");
    try {
        kartinka.Picture().LoadFromFile(put.empty() ? bezFoto : put);
    } catch (const EPictureError&) {
        kartinka.Picture().Clear();
        if (!put.empty()) {
            try {
                kartinka.Picture().LoadFromFile(bezFoto);
            } catch (const EPictureError&) {
                // The error about the employee's own photo is the one to show.
            }
        }
        throw;
    }
}

}  // namespace app
