// Hands the show to the recorder through the show hooks, as the live programs do. Used by
// intro-record, its page test and its benchmark; nothing here can fail.
#pragma once

void wireRecordedShow();
