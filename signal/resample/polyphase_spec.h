// polyphase_spec.h - the records of the polyphase resamplers (one block
// each from the record builder; the areas follow the struct).
#pragma once

#include <cstdint>

#include "daxo_signal.h"
#include "signal/common/record.h"

struct DaxoResamplingPolyphaseSpec {
    daxo::sig::rec::Header hdr;
    int32_t step;
    int32_t tableLen;
    float tableGain;
    int32_t hint;
    void* table;  // tableLen entries and a guard entry: float, or int16_t for a 16-bit record
};

struct DaxoResamplingPolyphaseFixedSpec {
    daxo::sig::rec::Header hdr;
    int32_t inFactor;   // Q
    int32_t outFactor;  // P
    float filterGain;
    int32_t filterLen;  // n
    int32_t hint;
    int32_t protoLen;   // W
    int16_t* inputAdvance;
    void** phaseFilters;
    int32_t q14;        // 16-bit Q14 filters (else float)
};
