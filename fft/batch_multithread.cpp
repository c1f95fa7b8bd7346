// Multithread batch (registry row solve_problem_dft_many_multithread): the
// first batch dimension is cut into one child plan per task, and the tasks
// run on the worker pool, the last one on the calling thread.  Chunks are
// multiples of 16 transforms (single precision) or 8 (double precision)
// when every thread gets more than that; in single precision, smaller
// chunks of complex 37-smooth transforms at unit batch distances are even,
// so that a chunk is a whole number of pairs.  pool_spawn cuts the items
// with the same rule, so task i meets child i.
#include "fft/batch.h"
#include "fft/factor.h"
#include "fft/pool.h"
#include "fft/solvers.h"

namespace batch_multithread_detail {

constexpr bool kSingle = sizeof(fft_real) == 4;
constexpr int64_t kBlock = kSingle ? 16 : 8;

// Single precision: chunks of complex 37-smooth transforms at unit batch
// distances are made even.
bool pairs_in_chunks(const FftPlan* plan)
{
    if (!kSingle || plan->rank != 1)
        return false;
    if (plan->kind != FFT_KIND_C2C && plan->kind != FFT_KIND_C2C_ROTATE)
        return false;
    const FftDim& b = plan->howmany_dims[0];
    return b.n > 2 && b.is == 1 && b.os == 1 && plan->dims[0].n > 0 &&
           !has_factor_above_37(uint64_t(plan->dims[0].n));
}

uint64_t granularity(const FftPlan* plan)
{
    if (plan->howmany_dims[0].n > kBlock * plan->nthreads)
        return uint64_t(kBlock);
    return pairs_in_chunks(plan) ? 2 : 1;
}

struct MultithreadContext {
    unsigned char* in;
    unsigned char* out;
    int64_t in_step;  // bytes from one transform to the next
    int64_t out_step;
    FftPlan* children;
};

void chunk_task(PoolTask* task)
{
    auto* ctx = static_cast<MultithreadContext*>(task->data);
    FftPlan* child = &ctx->children[task->index];
    const int64_t first = int64_t(task->index * task->chunk);
    child->execute(child, ctx->in + first * ctx->in_step, ctx->out + first * ctx->out_step);
}

}  // namespace batch_multithread_detail

uint64_t chunk_work_floor = kChunkWorkFloor;

bool multithread_spares_memory(uint64_t tasks, uint64_t work, uint64_t tables, uint64_t floor)
{
    if (tasks <= 1 || work < floor)
        return true;
    return static_cast<unsigned __int128>(tasks - 1) * work <=
           static_cast<unsigned __int128>(work) + tables;
}

static void execute_multithread(FftPlan* plan, void* in, void* out)
{
    using namespace batch_multithread_detail;
    uint64_t ib, ob;
    kind_element_sizes(plan->kind, &ib, &ob);
    MultithreadContext ctx = {static_cast<unsigned char*>(in), static_cast<unsigned char*>(out),
                              int64_t(ib) * plan->howmany_dims[0].is,
                              int64_t(ob) * plan->howmany_dims[0].os, plan->children};
    pool_spawn(uint64_t(plan->howmany_dims[0].n), uint64_t(plan->nthreads), granularity(plan),
               chunk_task, &ctx);
}

int solve_problem_dft_many_multithread(FftPlan* plan)
{
    using namespace batch_multithread_detail;
    const int64_t nt = plan->nthreads;
    if (plan->howmany_rank <= 0 || nt <= 1)
        return -1;
    if (is_pair_case(plan))
        return -1;  // the pair-layout solvers compute it as one transform
    // Transforms run at once must not reach each other's elements.
    if (plan->in == plan->out && !batch_sides_coincide(plan) && !plan->arrays_distinct)
        return -1;
    const int64_t count = plan->howmany_dims[0].n;
    int64_t chunk = (count + nt - 1) / nt;
    if (count > kBlock * nt)
        chunk = (chunk + kBlock - 1) / kBlock * kBlock;
    else if (pairs_in_chunks(plan))
        chunk += chunk & 1;
    const int64_t tasks = (count + chunk - 1) / chunk;
    if (tasks <= 0 || tasks > INT32_MAX)
        return -1;
    // Enough work to share: elements per task, or in all.
    __int128 total = 1;
    for (int k = 0; k < plan->rank; ++k)
        total *= plan->dims[k].n;
    for (int k = 0; k < plan->howmany_rank; ++k)
        total *= plan->howmany_dims[k].n;
    if (!(total / tasks > 256 || total > 1280))
        return -1;

    // The chunks solve the same problem (all but perhaps the last): they
    // share their read-only tables, each keeps its own work buffers.
    TableSession tables;
    plan->execute = execute_multithread;
    plan->executor_name = "execute_multithread";
    plan->child_count = int32_t(tasks);
    plan->children = alloc_child_plans(plan->child_count);
    if (!plan->children)
        return -1;
    const bool lent_aux = plan->aux && plan->aux_size;
    for (int64_t i = 0; i < tasks; ++i) {
        FftPlan* c = &plan->children[i];
        copy_problem(plan, c);
        if (chunk == 1) {
            drop_first_batch_dim(c, plan);
        } else {
            c->howmany_dims[0].n = i == tasks - 1 ? count - chunk * (tasks - 1) : chunk;
        }
        c->nthreads = nt / tasks;
        // A chunk runs on slices of the parent's arrays, so it meets
        // distinct arrays whenever the parent does.
        c->arrays_distinct = plan->arrays_distinct;
        if (lent_aux) {
            c->aux = static_cast<unsigned char*>(plan->aux) +
                     (plan->aux_size / uint64_t(count)) * uint64_t(chunk) * uint64_t(i);
            c->aux_size = 0;  // a slice of the parent's block, not owned
        }
        if (plan_solve(c) != 0)
            return -1;
        // One transform per chunk: if the chunks' work buffers would take
        // more than one chunk's whole plan again, the batch loop runs the
        // transforms in turn, each on all the threads.
        if (i == 0 && chunk == 1) {
            uint64_t work = 0, table_bytes = 0;
            plan_tree_bytes(c, &work, &table_bytes);
            if (!multithread_spares_memory(uint64_t(tasks), work, table_bytes, chunk_work_floor))
                return -1;
        }
    }
    return 0;
}
