#pragma once

#include "Packer.h"
#include "app/ContentClasses.h"
#include "core/Core.h"
#include "core/platform/Prefs.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Resources.h"
#include "engine/platform/Clock.h"
#include "engine/scene/World.h"
#include "engine/services/Bundle.h"
#include "engine/services/Settings.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace morvale::testing
{

/// A world on a stepped clock with a silent sound device, a settings store in a folder of its own, and a content
/// folder that a test writes and packs with the real packer: its built-in resources and bundles are what Core's
/// launch options hand out.
class ContentWorld : public ::testing::Test
{
protected:
    ContentWorld()
    {
        RegisterContentClasses();
        m_root = std::filesystem::temp_directory_path() /
                 ("morvale-core-" + std::to_string(std::random_device{}()) + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_root / "content");
        m_settings.emplace(m_root / "settings");
        Prefs::SetStore(&*m_settings);
        Core::Instance().Reset();
        Core::Instance().launch = {};
        Core::Instance().launch.dataDir = m_root / "data";
        Core::Instance().launch.database = &m_database;
        m_world.SetFailureHandler([this](std::string_view a_where, std::exception_ptr a_failure)
                                  { m_failures.push_back(std::string(a_where) + ": " + What(a_failure)); });
        Write("project.yaml", "version: 1\nbundles: [prefabs/entities, others]\n");
    }

    ~ContentWorld() override
    {
        Core::Instance().Reset();
        Core::Instance().launch = {};
        Prefs::SetStore(nullptr);
        std::filesystem::remove_all(m_root);
    }

    static std::string What(const std::exception_ptr& a_failure)
    {
        try
        {
            std::rethrow_exception(a_failure);
        }
        catch (const std::exception& failure)
        {
            return failure.what();
        }
        catch (...)
        {
            return "unknown failure";
        }
    }

    void Write(const std::string& a_relative, std::string_view a_text)
    {
        const std::filesystem::path path = m_root / "content" / a_relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << a_text;
    }

    static std::string ReadText(const std::filesystem::path& a_path)
    {
        std::ifstream file(a_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    static std::vector<uint8_t> ReadBytes(const std::filesystem::path& a_path)
    {
        const std::string text = ReadText(a_path);
        return {text.begin(), text.end()};
    }

    std::filesystem::path BundlePath(const std::string& a_bundle) const
    {
        return m_root / "out" / "AssetBundles" / "1" / "Android" / a_bundle;
    }

    /// Packs the content written so far; the built-in resources join the database at once, the bundles only when a
    /// test loads them.
    void Pack()
    {
        const packer::PackResult result = packer::Pack(m_root / "content", m_root / "out");
        ASSERT_TRUE(result.Ok()) << result.errors.front();
        m_manifest = engine::Manifest::Parse(ReadBytes(BundlePath("Android")));
        m_resources.emplace(m_database, m_root / "out" / "resources.bundle");
        Core::Instance().launch.resources = &*m_resources;
    }

    /// One frame as the client runs it: due fixed steps, frame hooks, routines, late hooks, end of frame.
    void Frame(double a_seconds = 1.0 / 60)
    {
        m_clock.Advance(a_seconds);
        for (int steps = m_clock.FixedStepsDue(); steps > 0; --steps)
        {
            engine::Clock::FixedStepScope scope(m_clock);
            m_world.FixedStep();
            if (m_fixedManage)
                m_fixedManage();
        }
        m_world.Update();
        m_audio.Update(static_cast<float>(a_seconds));
        m_world.LateUpdate();
        m_world.EndOfFrame();
    }

    void Frames(int a_count)
    {
        for (int i = 0; i < a_count; ++i)
            Frame();
    }

    engine::Clock m_clock{engine::Clock::EMode::Stepped};
    engine::World m_world;
    engine::AudioDevice m_audio{true};
    engine::AssetDatabase m_database;
    std::optional<engine::Resources> m_resources;
    std::optional<engine::Settings> m_settings;
    std::optional<engine::Manifest> m_manifest;
    std::vector<std::string> m_failures;
    /// What Core's fixed-step fan-out calls once the client has started.
    std::function<void()> m_fixedManage;
    std::filesystem::path m_root;
};

} // namespace morvale::testing
