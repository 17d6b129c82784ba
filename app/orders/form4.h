#pragma once
// The orders window: order editor and document journal.
#include "app/main/state.h"
#include "platform/vcl/vcl.h"

class TForm4 : public TForm {
public:
    explicit TForm4(app::Sostojanie& s);

    app::Sostojanie& sost;

private:
    app::MestoOkna<TForm4> mestoOkna_;

public:
};
