// Hands the show to the recorder: the show hooks, with the textures' anisotropic
// filtering turned off after the preparation unless recordFullFiltering is set. Used by
// intro-record, its page test and its benchmark; nothing here can fail.
#pragma once

void wireRecordedShow();
