/*
 * Puts both ratings back to the default on each display, so that earlier marks do not carry over;
 * the comment field is not touched here.
 */
#include "core/widgets/FeedbackPanel.h"

#include "core/widgets/UIRate.h"
#include "engine/scene/Object.h"
#include "engine/ui/InputField.h"

namespace morvale
{

void FeedbackPanel::Describe(engine::Class<FeedbackPanel>& a_class)
{
    a_class.Field("intensityRate", &FeedbackPanel::intensityRate)
        .Field("clarityRate", &FeedbackPanel::clarityRate)
        .Field("comment", &FeedbackPanel::comment);
}

void FeedbackPanel::OnDisplay()
{
    UIPanel::OnDisplay();
    // An unset reference skips only its own rating.
    if (UIRate* rate = intensityRate.Get())
        rate->SetValue(DEFAULT_RATE);
    if (UIRate* rate = clarityRate.Get())
        rate->SetValue(DEFAULT_RATE);
}

} // namespace morvale
