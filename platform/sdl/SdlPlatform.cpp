#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#ifdef __ANDROID__
#include <jni.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef __EMSCRIPTEN__
// The page's vibration, where it offers one.
EM_JS(void, VibratePage, (int milliseconds), { if (Module.vibrate) Module.vibrate(milliseconds); });
#endif

#include "engine/Log.h"
#include "engine/PrintableText.h"
#include "platform/sdl/ScenePicture.h"

namespace platform::sdl {

SdlPlatform::SdlPlatform(std::string fontPath, bool withAudio, bool audioDeviceLater)
    : fontPath_(std::move(fontPath)) {
  if (withAudio) audio_ = std::make_unique<SdlAudio>(!audioDeviceLater);
}

engine::AudioOutput& SdlPlatform::Audio() {
  if (audio_) return *audio_;
  return Platform::Audio();
}

void SdlPlatform::MoveTaskToBack() {
#ifdef __ANDROID__
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!env || !activity) return;
  jclass type = env->GetObjectClass(activity);
  jmethodID method = env->GetMethodID(type, "moveTaskToBack", "(Z)Z");
  if (method) env->CallBooleanMethod(activity, method, JNI_TRUE);
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(activity);
#endif
}

bool SdlPlatform::TouchScreen() const {
#if defined(__ANDROID__)
  return true;
#elif defined(__EMSCRIPTEN__)
  return EM_ASM_INT({ return Module.page && Module.page.touch ? 1 : 0; }) != 0;
#else
  return false;
#endif
}

void SdlPlatform::VibrateDevice([[maybe_unused]] int milliseconds) {
#ifdef __EMSCRIPTEN__
  VibratePage(milliseconds);
#endif
}

std::string SdlPlatform::DataFolder() const {
  if (!dataFolder_.empty()) return dataFolder_;
  // The per-user folder SDL makes for the app (created if missing): on Linux
  // $XDG_DATA_HOME/driftwing, else ~/.local/share/driftwing; on Android the
  // app's internal storage. Without one (no home, a read-only home), the
  // current folder, said once.
  char* path = SDL_GetPrefPath("", "driftwing");
  if (path) {
    dataFolder_ = path;
  } else {
    // SDL's reason names the folder, which comes from the environment.
    engine::Log::Process().Warning("no per-user data folder (" +
                                   engine::PrintableName(SDL_GetError()) +
                                   "); using the current folder");
    dataFolder_ = ".";
  }
  SDL_free(path);
  while (dataFolder_.size() > 1 && (dataFolder_.back() == '/' || dataFolder_.back() == '\\'))
    dataFolder_.pop_back();
  return dataFolder_;
}

bool SdlPlatform::SavePicture(const engine::FrameRecord& picture, int width, int height,
                              const std::string& path, std::string& error) {
  return WriteScenePicture(picture, width, height, path, fontPath_, error);
}

}  // namespace platform::sdl
