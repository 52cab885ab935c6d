// The show's asset table: which JPEG file goes into which texture, with which mask, and
// how many sprites each note swarm holds. Paths are relative to the working directory.
// Data only; prepareShow reads it, and a missing file is handled there.
#pragma once
#include <cstdint>

constexpr int32_t noteCount = 5;       // note textures and note swarms, index-paired
constexpr int32_t photoCardCount = 9;  // card k shows "textures/<k + 1>.jpg"

inline constexpr const char* notePaths[noteCount] = {
    "textures/notes1_1.jpg", "textures/notes1_2.jpg", "textures/notes1_3.jpg",
    "textures/notes1_4.jpg", "textures/notes2_1.jpg",
};

// Note i takes mask i / 4.
inline constexpr const char* noteMaskPaths[2] = {
    "textures/notes1_mask.jpg",
    "textures/notes2_mask.jpg",
};

inline constexpr const char* photoPaths[photoCardCount] = {
    "textures/1.jpg", "textures/2.jpg", "textures/3.jpg", "textures/4.jpg", "textures/5.jpg",
    "textures/6.jpg", "textures/7.jpg", "textures/8.jpg", "textures/9.jpg",
};

inline constexpr int32_t noteSwarmSizes[noteCount] = {100, 101, 102, 103, 104};
