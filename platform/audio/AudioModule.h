#pragma once
// Installs the audio module into an engine: the AudioSystem subsystem, the component type "AudioSource"
// and the loader of clips (WAV/OGG paths under assets/ and the stock sounds by name).

namespace ms {

class Engine;

void InstallAudio(Engine& engine);

}  // namespace ms
