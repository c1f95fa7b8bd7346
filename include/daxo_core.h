/*
 * daxo_core.h - DAXO core runtime: status codes, shared element types and
 * records, aligned memory, version records, system queries and bounds-checked
 * string functions.
 *
 * This header is plain C99 and also compiles as C++.
 */
#ifndef DAXO_CORE_H
#define DAXO_CORE_H

#include <stddef.h>
#include <stdint.h>

#ifndef DAXO_API
#  if defined(__GNUC__)
#    define DAXO_API __attribute__((visibility("default")))
#  else
#    define DAXO_API
#  endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------ */
/* Status codes                                                             */
/* ------------------------------------------------------------------------ */

/* Result of every signal, image and core function: 0 is success, positive
 * values are errors or warnings (a warning still delivers the whole result). */
typedef int DaxoStatus;

enum {
    DAXO_STS_NO_ERR                      = 0, /* success */
    DAXO_STS_NULL_PTR_ERR                = 1, /* a pointer the call needs is NULL */
    DAXO_STS_SIZE_ERR                    = 2, /* a length, count or region size is out of range (mostly: below 1) */
    DAXO_STS_DIV_BY_ZERO_ERR             = 3, /* a divisor given as a parameter is zero (DivC, Normalize) */
    DAXO_STS_THRESH_BOUNDS_ERR           = 5, /* a two-sided threshold whose lower level is above its upper level */
    DAXO_STS_THRESH_NEG_LEVEL_ERR        = 6, /* a negative level where the threshold needs a magnitude */
    DAXO_STS_BAD_ARG_ERR                 = 7, /* an argument outside its range (the function says which) */
    DAXO_STS_MEM_ALLOC_ERR               = 9, /* memory could not be had, or a size too large to allocate */
    DAXO_STS_GEN_PARAM_ERR               = 10, /* a generator parameter (phase, magnitude, frequency) out of range */
    DAXO_STS_FFT_FLAG_ERR                = 14, /* unknown normalisation flag of a signal FFT or DFT record */
    DAXO_STS_FFT_ORDER_ERR               = 15, /* FFT order outside 0..27 */
    DAXO_STS_MASK_SIZE_ERR               = 17, /* invalid mask size */
    DAXO_STS_ZC_TYPE_ERR                 = 18, /* invalid zero-crossing type, or decreasing levels or bounds */
    DAXO_STS_SHIFT_ERR                   = 19, /* negative shift count */
    DAXO_STS_SCALE_RANGE_ERR             = 20, /* scale factor of zero or less, infinite or NaN, or an empty range */
    DAXO_STS_SPEC_ID_ERR                 = 21, /* a record of another kind, element type or precision */
    DAXO_STS_DATA_TYPE_ERR               = 22, /* a DaxoDataType the function does not take */
    DAXO_STS_NOT_SUPPORTED_ERR           = 200, /* the system does not tell (cache and frequency queries) or the form is not supported */
    DAXO_STS_FEATURE_UNDEFINED_ERR       = 201, /* DAXO_SetCpuFeatures given no supported bit */
    DAXO_STS_OVERFLOW_ERR                = 202, /* overflow of a result or of a size computation */
    DAXO_STS_UNDERFLOW_ERR               = 203, /* underflow of a result */
    DAXO_STS_SPEC_LEN_MISMATCH_ERR       = 204, /* lengths that do not fit the record (its FFT length) */
    DAXO_STS_DIV_BY_ZERO_WARN            = 300, /* warning: an element was divided by zero (result complete) */
    DAXO_STS_LN_ZERO_ARG_WARN            = 301, /* warning: logarithm of a zero element (result complete) */
    DAXO_STS_LN_NEG_ARG_WARN             = 302, /* warning: logarithm of a negative element (result complete) */
    DAXO_STS_SINGULARITY_WARN            = 303, /* warning: an element at a singularity (result complete) */
    DAXO_STS_DOMAIN_WARN                 = 304, /* warning: an element outside the function's domain (result complete) */
    DAXO_STS_SQRT_NEG_ARG_WARN           = 305, /* warning: square root of a negative element (result complete) */
    DAXO_STS_INV_ZERO_LEVEL_WARN         = 306, /* warning: inverse threshold with a zero level and element */
    DAXO_STS_EVEN_MASK_WARN              = 307, /* warning: an even median mask was used as the next smaller odd one */
    DAXO_STS_ODD_SIZE_WARN               = 308, /* warning: odd size, the even part converted (or as the function says) */
    DAXO_STS_RESIZE_TILE_ERR             = 309, /* a resize tile larger than the destination */
    DAXO_STS_SAMPLE_FACTOR_ERR           = 400, /* sampling factor below 1 */
    DAXO_STS_SAMPLE_PHASE_ERR            = 401, /* sampling phase outside 0 .. factor - 1 */
    DAXO_STS_ROUND_MODE_ERR              = 402, /* unknown rounding mode */
    DAXO_STS_FIRLMS_LEN_ERR              = 403, /* LMS filter with fewer than one tap */
    DAXO_STS_FIRSPARSE_DELAY_ERR         = 404, /* sparse FIR delays not strictly increasing from 0 */
    DAXO_STS_DATA_TYPE_NOT_SUPPORTED_ERR = 405, /* a DaxoDataType the Init function does not take */
    DAXO_STS_ALG_TYPE_ERR                = 406, /* unknown algorithm type */
    DAXO_STS_FIRMR_FACTOR_ERR            = 407, /* multirate FIR factor below 1 */
    DAXO_STS_FIRMR_PHASE_ERR             = 408, /* multirate FIR phase outside 0 .. factor - 1 */
    DAXO_STS_WIN_TYPE_ERR                = 409, /* unknown window type */
    DAXO_STS_KAISER_ALPHA_ERR            = 410, /* Kaiser alpha too large for the window length */
    DAXO_STS_REL_FREQ_ERR                = 411, /* relative frequency out of range */
    DAXO_STS_STEP_ERR                    = 600, /* a row step or stride below 1 */
    DAXO_STS_ODD_SIZE_ERR                = 601, /* odd size refused (4:2:0 and I420 conversions) */
    DAXO_STS_STEP_ALIGN_ERR              = 602, /* a row step not a multiple of the element size */
    DAXO_STS_STEP_SIZE_ERR               = 603, /* a row step shorter than a row of the region */
    DAXO_STS_COI_ERR                     = 604, /* channel of interest out of range */
    DAXO_STS_MODE_ERR                    = 605, /* unknown mode, comparison or data type selector */
    DAXO_STS_RESIZE_SIZE_ERR             = 606, /* a resize size of 0 */
    DAXO_STS_RESIZE_OFFSET_ERR           = 607, /* a resize tile offset outside the destination */
    DAXO_STS_RESIZE_OVERFLOW_ERR         = 608, /* a resize destination too large for the record */
    DAXO_STS_BORDER_TYPE_ERR             = 610, /* unknown or unsupported border type */
    DAXO_STS_CHANNELS_ERR                = 611, /* unsupported channel count */
    DAXO_STS_HIST_LEVELS_ERR             = 612, /* fewer than two histogram levels */
    DAXO_STS_ANCHOR_ERR                  = 624, /* an anchor outside the mask */
    DAXO_STS_IN_PLACE_ERR                = 625, /* source and destination are the same, or overlap, where that is not allowed */
    DAXO_STS_NORM_ERR                    = 626, /* unknown neighbourhood (norm) */
    DAXO_STS_AXIS_ERR                    = 627, /* a mirror axis the form does not take */
    DAXO_STS_CHANNEL_ORDER_ERR           = 628  /* a channel index out of range */
};

/* ------------------------------------------------------------------------ */
/* Element types                                                            */
/* ------------------------------------------------------------------------ */

/* IEEE binary16 held in one 16-bit unit in the platform's byte order. */
typedef struct { uint16_t bits; } Daxo16f;

/* Packed 24-bit integers: three bytes, least significant first, no padding;
 * Daxo24s is two's complement. */
typedef struct { uint8_t b[3]; } Daxo24u;
typedef struct { uint8_t b[3]; } Daxo24s;

/* Complex elements: real part first. */
typedef struct { int8_t  re, im; } Daxo8sc;
typedef struct { int16_t re, im; } Daxo16sc;
typedef struct { int32_t re, im; } Daxo32sc;
typedef struct { int64_t re, im; } Daxo64sc;
typedef struct { float   re, im; } Daxo32fc;
typedef struct { double  re, im; } Daxo64fc;

/* Element type code taken by Init functions. */
typedef int DaxoDataType;
enum {
    DAXO_DT_8U  = 1,
    DAXO_DT_16U = 5,
    DAXO_DT_16S = 7,
    DAXO_DT_32U = 9,
    DAXO_DT_32S = 11,
    DAXO_DT_32F = 13,
    DAXO_DT_64U = 15,
    DAXO_DT_64S = 17,
    DAXO_DT_64F = 19
};

/* Rounding mode of conversions. */
typedef int DaxoRoundMode;
enum {
    DAXO_ROUND_ZERO         = 0, /* toward zero */
    DAXO_ROUND_NEAREST_EVEN = 1, /* to nearest, ties to even */
    DAXO_ROUND_HALF_AWAY    = 2  /* to nearest, ties away from zero */
};

/* Comparison selector of the threshold operations. */
typedef int DaxoCmpOp;
enum {
    DAXO_CMP_LESS    = 0,
    DAXO_CMP_GREATER = 4
};

/* Accumulation hint of the single-precision sums and means. */
typedef int DaxoHint;
enum {
    DAXO_HINT_NONE     = 0,
    DAXO_HINT_FAST     = 1,
    DAXO_HINT_ACCURATE = 2
};

/* Region of interest of every image function, passed by value. */
typedef struct { int width; int height; } DaxoiSize;

/* Border rule of the image filters: the low nibble selects the rule, the
 * flags mark sides already present in memory around the region. */
typedef int DaxoiBorderType;
enum {
    DAXO_BORDER_REPL       = 1,
    DAXO_BORDER_MIRROR     = 3,
    DAXO_BORDER_DEFAULT    = 5,
    DAXO_BORDER_CONST      = 6,
    DAXO_BORDER_IN_MEM_TOP    = 0x10,
    DAXO_BORDER_IN_MEM_BOTTOM = 0x20,
    DAXO_BORDER_IN_MEM_LEFT   = 0x40,
    DAXO_BORDER_IN_MEM_RIGHT  = 0x80,
    DAXO_BORDER_IN_MEM        = 0xF0
};

/* ------------------------------------------------------------------------ */
/* Version records                                                          */
/* ------------------------------------------------------------------------ */

typedef struct {
    int32_t major;
    int32_t minor;
    int32_t patch;
    int32_t build;
    const char *build_date;
} DaxoLibraryVersion;

typedef struct {
    char product_name[100];
    char product_release[100];
    char component_name[100];
    char component_version[100];
    char compiler[100];
    char package_name[100];
    char package_version[100];
} DaxoProductVersion;

/* One entry of the cache list; a list ends at the first entry of type 0.
 * type: 1 data, 2 instruction, 3 unified. */
typedef struct {
    int32_t type;
    int32_t level;
    int32_t size;
} DaxoCacheParam;

/* ------------------------------------------------------------------------ */
/* Functions                                                                */
/* ------------------------------------------------------------------------ */

/* Status texts: a fixed English text for a code; codes without a text of
 * their own (and unknown codes) give "Not Found This Error Description".
 * The text is static: never free it. */
DAXO_API const char *DAXO_GetStatusString(int code);

/* Aligned blocks and versions. DAXO_AlignPtr rounds ptr up to a multiple of
 * align (a power of two). DAXO_Malloc gives n bytes (n >= 1) aligned to 64
 * bytes, or NULL; release them with DAXO_Free only (NULL accepted). The
 * version records are static: never free them. */
DAXO_API void *DAXO_AlignPtr(const void *ptr, int align);
DAXO_API void *DAXO_Malloc(int n);
DAXO_API void DAXO_Free(void *p);
DAXO_API const DaxoLibraryVersion *DAXO_GetLibVersion(void);
DAXO_API DaxoStatus DAXO_GetProductVersion(DaxoProductVersion *rec);

/* Processor feature words: three process-wide bit sets. No function of
 * these libraries changes its behaviour by them, and the bits carry no other
 * meaning. At load the current word (DAXO_GetCpuFeatures) is 7 and the
 * enabled word 4 when /proc/cpuinfo lists both "fcma" (the complex-number
 * instructions the FFT libraries need) and "asimdhp" (half-precision
 * arithmetic), else 3 and 2. DAXO_SetCpuFeatures keeps the requested bits
 * that are supported (7 or 3) as the current word, or returns 201 when none
 * is, changing nothing; the enabled word becomes the highest of bits 1..3
 * selected (bit 0 when none) plus bit 4. */
DAXO_API uint64_t DAXO_GetEnabledCpuFeatures(void);
DAXO_API DaxoStatus DAXO_SetCpuFeatures(uint64_t features);
DAXO_API DaxoStatus DAXO_GetCpuFeatures(uint64_t *features);

/* Machine queries, read from /sys and /proc (200 when the system does not
 * tell). Sizes in bytes, frequency in MHz. DAXO_GetCacheParams points *list
 * at a static list owned by the library (never free it). DAXO_GetCpuClock
 * reads the processor's virtual counter. DAXO_SetDenormAreZeros switches
 * flush-to-zero of the calling thread only (value != 0: on); the libraries'
 * floating-point functions run under it. DAXO_Init answers the cache
 * queries once, so that later calls only read the answers. */
DAXO_API DaxoStatus DAXO_GetL2CacheSize(int32_t *size);
DAXO_API DaxoStatus DAXO_GetMaxCacheSizeB(int32_t *size);
DAXO_API DaxoStatus DAXO_GetCacheParams(DaxoCacheParam **list);
DAXO_API DaxoStatus DAXO_GetCpuFreqMhz(int32_t *mhz);
DAXO_API uint64_t DAXO_GetCpuClock(void);
DAXO_API DaxoStatus DAXO_SetDenormAreZeros(int value);
DAXO_API DaxoStatus DAXO_Init(void);

/* Thread queries: these functions start no thread. DAXO_ParallelFor calls
 * body(0..count-1, context) in order on the calling thread and returns the
 * first non-zero result; DAXO_GetNumberThreads reports 1 and
 * DAXO_SetNumberThreads changes nothing. (The FFT libraries have worker
 * threads of their own: see zam_fft.h.) */
typedef int (*DaxoParallelBody)(int index, void *context);
DAXO_API DaxoStatus DAXO_ParallelFor(int count, void *context, DaxoParallelBody body);
DAXO_API DaxoStatus DAXO_SetNumberThreads(int n);
DAXO_API DaxoStatus DAXO_GetNumberThreads(int32_t *n);
DAXO_API DaxoStatus DAXO_GetThreadType(int32_t *type);
DAXO_API DaxoStatus DAXO_GetThreadIdx(int32_t *idx);

/* Bounds-checked string functions. Sizes include the terminating zero byte.
 * Results: 0 success, 22 NULL destination, 34 bad size, 150 NULL source or
 * unterminated destination, 162 result does not fit, 182 overlap. */
DAXO_API int strcpy_s(char *dest, uint64_t destMax, const char *src);
DAXO_API int strcat_s(char *dest, uint64_t destMax, const char *src);
DAXO_API int strcpy_error(char *dest, uint64_t destMax, const char *src);

#ifdef __cplusplus
}
#endif

#endif /* DAXO_CORE_H */
