/*
 * Advances a clip's clock and sends its notices, with the flags as a small state machine driven by
 * Update. Play on an unprepared clip only records the wish; the next Update prepares it, and the
 * one after announces the start and moves the time.
 */
#include "Engine/Render/Video.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

namespace Engine {

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    Stop();
    m_clip = std::move(clip);
}

void VideoPlayer::Prepare() {
    if (!m_clip) {
        Log::Warning("VideoPlayer: no clip to prepare on '" + name() + "'");
        return;
    }
    if (!m_prepared) m_preparing = true;
}

void VideoPlayer::Play() {
    if (!m_clip) {
        Log::Warning("VideoPlayer: no clip to play on '" + name() + "'");
        return;
    }
    // Resuming keeps the time and sends no second start notice.
    if (m_paused) {
        m_paused = false;
        return;
    }
    if (m_playing) return;
    if (!m_prepared) {
        m_playWhenPrepared = true;
        Prepare();
        return;
    }
    m_playing = true;
    m_announceStart = true;
}

void VideoPlayer::Pause() {
    // m_playing stays true during a pause, so isPlaying and isPaused can both hold.
    if (m_playing) m_paused = true;
}

void VideoPlayer::Stop() {
    m_playing = m_paused = m_preparing = m_prepared = m_playWhenPrepared = m_announceStart = false;
    m_time = 0;
}

void VideoPlayer::SetTime(double t) { m_time = std::clamp(t, 0.0, length()); }

std::shared_ptr<Sprite> VideoPlayer::frame() const { return m_clip ? Sprite::Load(m_clip->name()) : nullptr; }

void VideoPlayer::OnEnable() {
    if (playOnAwake && m_clip) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() {
    if (m_preparing) {
        m_preparing = false;
        // Set before the notice, so a handler may call Play to start at once, or Stop to cancel
        // the waiting one.
        m_prepared = true;
        if (prepareCompleted) prepareCompleted(*this);
        if (m_playWhenPrepared && m_prepared) {
            m_playWhenPrepared = false;
            m_playing = true;
            m_announceStart = true;
        }
        return;  // the picture starts moving on the next frame
    }
    if (m_announceStart) {
        m_announceStart = false;
        if (started) started(*this);
    }
    if (!m_playing || m_paused || !m_clip) return;
    // A video runs on the wall clock, whatever the game's time scale.
    m_time += Time::unscaledDeltaTime();
    double len = length();
    if (m_time < len) return;
    if (m_loop && len > 0) {
        // Keeps the overshoot: 5.2 seconds into a 5 second clip goes on at 0.2.
        m_time = std::fmod(m_time, len);
    } else {
        // At the end a clip stops and rewinds: the next Play starts it over.
        m_time = 0;
        m_playing = false;
    }
    // Sent last, so a handler's Play or Stop acts on the finished state.
    if (loopPointReached) loopPointReached(*this);
}

}  // namespace Engine
