// Ogg Vorbis encoding of generated sound with libvorbisenc (variable bit rate).
#pragma once

#include <string>

#include "Dsp.h"

namespace kestrava::assetgen {

// quality is libvorbis' VBR quality (-0.1 .. 1.0). The stream serial number is derived from the
// file name, so the same input always gives byte-identical files. Returns false with a message.
bool WriteOggMono(const std::string& path, const Mono& samples, float quality, std::string& error);
bool WriteOggStereo(const std::string& path, const Stereo& samples, float quality, std::string& error);

}  // namespace kestrava::assetgen
