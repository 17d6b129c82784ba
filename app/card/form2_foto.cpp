// The card's photo: a click on it chooses a picture file.
#include "app/card/form2.h"
#include "app/card/foto.h"
#include "platform/vcl/bind.h"

void TForm2::podkljuchenieFoto()
{
    Foto2->OnClick = handler(this, &TForm2::Foto2Click);
}

void TForm2::Foto2Click(TObject*)
{
    if (!OpenPictureDialog1.Execute())
        return;
    const std::string put = OpenPictureDialog1.FileName();
    app::proverkaPutiFoto(sost, put);
    // A file the loader cannot read raises here: the picture and the path stay as they were.
    Foto2->Picture().LoadFromFile(put);
    putFoto = put;
}
