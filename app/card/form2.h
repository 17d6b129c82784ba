#pragma once
// The employee card.
#include "app/main/state.h"
#include "platform/vcl/vcl.h"

class TForm2 : public TForm {
public:
    explicit TForm2(app::Sostojanie& s);

    app::Sostojanie& sost;

private:
    app::MestoOkna<TForm2> mestoOkna_;

public:
};
