/*
 * Ties the name "WebView" to its class, registered together with Graphic.
 */
#include "engine/web/WebClasses.h"

#include "engine/scene/Class.h"
#include "engine/web/WebView.h"

namespace engine
{

void RegisterWebClasses()
{
    Register<WebView, Graphic>("WebView");
}

} // namespace engine
