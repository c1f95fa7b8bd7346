// Shared facts about batch problems.
#pragma once

#include "fft/plan.h"

// Do the input and output of an in-place batch lie at the same bytes,
// element for element?  Then each transform reads and writes only its own
// elements, and transforms may run in any order, or at once.
bool batch_sides_coincide(const FftPlan* plan);

// Gives the child the parent's batch without its first dimension; the
// entries beyond the child's batch rank are cleared, as in a fresh record
// (solvers that look at the first entry must find nothing there).
void drop_first_batch_dim(FftPlan* child, const FftPlan* parent);
// Clears the batch entries beyond the record's batch rank.
void clear_unused_batch_dims(FftPlan* plan);

// The largest offset of the batch's output side, in its elements (the half
// spectrum for real-to-complex problems); addressable, as checked when the
// problem was made.
uint64_t batch_output_span(const FftPlan* plan);
// Copies every output element of the batch from `buffer`, laid out as the
// output, to `out`; `element` is the size of one element in bytes.  The
// in-place batch executors run their transforms into such a buffer when an
// output could overwrite an input still to be read.
void copy_batch_output(const FftPlan* plan, const unsigned char* buffer, unsigned char* out, uint64_t element);

// The multithread batch solver and long transforms.  Every chunk of a batch
// keeps its own work buffers; when a chunk is one long transform whose work
// buffers are large, eight chunks hold eight times that.  A batch of no
// more transforms than threads is then left to the batch loop, which runs
// the transforms one after another, each with the plan's threads inside it
// (see multithread_spares_memory).  The limit on one chunk's work bytes
// below which chunks are always made; tests lower it to reach the rule
// with short transforms.
inline constexpr uint64_t kChunkWorkFloor = uint64_t(8) << 20;
extern uint64_t chunk_work_floor;

// Do `tasks` chunks, each holding `work` bytes of work buffers and
// `tables` bytes of tables when planned alone, keep the plan within twice
// the memory of one of them?  The chunks share their tables, so the cost of
// the extra chunks is their work: it may not exceed one chunk's tables and
// work together.  Chunks with less work than `floor` are always kept.
bool multithread_spares_memory(uint64_t tasks, uint64_t work, uint64_t tables, uint64_t floor);
