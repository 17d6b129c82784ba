// One application object for the whole test program, made before the first test and destroyed
// after the last (Qt allows one per process).
#include <gtest/gtest.h>

#include <memory>

#include "platform/vcl/forms.h"

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!Application)
            app_ = std::make_unique<TApplication>();
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<TApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace
