/*
 * Loops through a picture's frames with a countdown. Loading, resetting and updating all go
 * through ShowFrame, which sets the index, the time left and the sprite together. LoadGif turns
 * away a picture without frames, so frame 0 exists whenever m_data is set.
 */
#include "core/widgets/GifViewer.h"

#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace morvale
{

void GifViewer::Describe(engine::Class<GifViewer>& a_class)
{
    a_class.Field("img", &GifViewer::img).Field("gif", &GifViewer::gif).Operation("Reset", &GifViewer::Reset);
}

void GifViewer::LoadGif(std::shared_ptr<GifData> a_data)
{
    engine::Image* image = img.Get();
    if (!a_data || a_data->frames.empty())
    {
        m_data = nullptr;
        if (image)
            image->SetEnabled(false);
        return;
    }
    m_data = std::move(a_data);
    if (image)
        image->SetEnabled(true);
    ShowFrame(0);
}

void GifViewer::Reset()
{
    if (m_data)
        ShowFrame(0);
}

void GifViewer::ShowFrame(int32_t a_index)
{
    m_index = a_index;
    const GifData::Frame& frame = m_data->frames[static_cast<size_t>(a_index)];
    // Set even without an image, so the timing runs on regardless.
    m_timeleft = frame.timing;
    if (engine::Image* image = img.Get())
        image->sprite = frame.image;
}

void GifViewer::Start()
{
    if (gif)
        LoadGif(gif);
}

void GifViewer::Update()
{
    if (!m_data)
        return;
    m_timeleft -= engine::Clock::Get().UnscaledDeltaTime();
    if (m_timeleft > 0)
        return;
    // Three frames run 0, 1, 2, 0; a single frame follows itself. ShowFrame restores the full
    // timing, so time overrun on one frame is not taken off the next.
    const int32_t next = m_index + 1 < static_cast<int32_t>(m_data->frames.size()) ? m_index + 1 : 0;
    ShowFrame(next);
}

} // namespace morvale
