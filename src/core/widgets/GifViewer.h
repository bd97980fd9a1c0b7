#pragma once

#include "engine/scene/Class.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine
{
class Image;
struct Sprite;
} // namespace engine

namespace morvale
{

/// An animated picture as a data object: its frames, each with the seconds it stays.
class GifData : public engine::Reflected
{
public:
    struct Frame
    {
        std::shared_ptr<engine::Sprite> image;
        /// Seconds.
        float timing = 0.1f;

        static void Describe(engine::Class<Frame>& a_class)
        {
            a_class.Field("image", &Frame::image).Field("timing", &Frame::timing);
        }
    };

    std::vector<Frame> frames;

    static void Describe(engine::Class<GifData>& a_class) { a_class.Field("frames", &GifData::frames); }
};

/// Plays a GifData on an image, on real time. At most one frame advances per rendered frame, so a frame shorter than
/// a rendered frame still shows once.
class GifViewer : public engine::Component
{
public:
    engine::Ref<engine::Image> img;
    /// Loaded at the first frame when set.
    std::shared_ptr<GifData> gif;

    /// None, or a picture without frames, forgets the picture and disables the image.
    void LoadGif(std::shared_ptr<GifData> a_data);
    /// Back to frame 0 with its full timing; nothing without a picture.
    void Reset();

    int32_t Index() const { return m_index; }
    float TimeLeft() const { return m_timeleft; }

    void Start() override;
    void Update() override;

    static void Describe(engine::Class<GifViewer>& a_class);

private:
    void ShowFrame(int32_t a_index);

    std::shared_ptr<GifData> m_data;
    float m_timeleft = 0;
    int32_t m_index = 0;
};

} // namespace morvale
