#pragma once
// Video clips as timed stand-ins: a clip has a name and a length, and a
// player runs through it in real time (prepare, play, pause, stop, loop)
// with the notices the game waits for (prepared, started, loop point
// reached). What it shows is a picture drawn from the clip's name (see
// Sprite::Procedural), for a screen to put where the video would be.
#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Sprite.h"

namespace Engine {

class VideoClip {
public:
    VideoClip(std::string name, float length) : m_name(std::move(name)), m_length(length > 0 ? length : 0) {}
    const std::string& name() const { return m_name; }
    float length() const { return m_length; }

private:
    std::string m_name;
    float m_length;
};

class VideoPlayer : public Behaviour {
public:
    std::shared_ptr<VideoClip> clip() const { return m_clip; }
    void SetClip(std::shared_ptr<VideoClip> clip);
    bool isLooping() const { return m_loop; }
    void SetLooping(bool l) { m_loop = l; }
    bool playOnAwake = false;

    // Preparing takes one frame; the notice comes then.
    void Prepare();
    bool isPrepared() const { return m_prepared; }
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return m_playing; }
    bool isPaused() const { return m_paused; }
    double time() const { return m_time; }
    void SetTime(double t);
    double length() const { return m_clip ? m_clip->length() : 0; }
    // The picture shown for the clip (its name's procedural sprite).
    std::shared_ptr<Sprite> frame() const;

    std::function<void(VideoPlayer&)> prepareCompleted;
    std::function<void(VideoPlayer&)> started;
    std::function<void(VideoPlayer&)> loopPointReached;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::shared_ptr<VideoClip> m_clip;
    bool m_loop = false;
    bool m_preparing = false;
    bool m_prepared = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_playWhenPrepared = false;
    bool m_announceStart = false;
    double m_time = 0;
};

}  // namespace Engine
