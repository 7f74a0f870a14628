#pragma once
// The fuzz targets of the later loaders (the disk cache, HTTP responses, animation controllers, inventory
// scene data), each feeding one input to the game's own code as that loader would meet it; listed in
// Targets().

#include <string_view>

namespace ms::fuzz {

/// The input's first byte chooses what it is: a whole cache entry, the rest of an entry after this
/// program's stamp, or the payload of an entry with a healthy header. Read by the cache and an art
/// library; aborts when a damaged entry is trusted or a refused one is not made again.
void LoadDiskCacheEntry(std::string_view input);
/// The input is what a server sends (status line, headers, body); received by an HttpClient over a local
/// connection. Aborts when the outcome contradicts itself (ok with an error status, a body over the limit).
void ReceiveHttpResponse(std::string_view input);
/// The input is one animation controller component of a small scene; the scene is loaded and played with
/// its parameters switched frame by frame.
void PlayAnimator(std::string_view input);
/// The input is an inventory scene (items, keys, doors, the player's inventory); it is played with every
/// item and key brought to the player, every door visited and every slot used and dropped.
void PlayInventory(std::string_view input);

}  // namespace ms::fuzz
