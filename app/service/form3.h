#pragma once
// The service window: list services and settings.
#include "app/main/state.h"
#include "platform/vcl/vcl.h"

class TForm3 : public TForm {
public:
    explicit TForm3(app::Sostojanie& s);

    app::Sostojanie& sost;

private:
    app::MestoOkna<TForm3> mestoOkna_;

public:
};
