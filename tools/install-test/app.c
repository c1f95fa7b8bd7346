/* A program as a user of the installed signal library writes it: it calls
 * signal and, through the header signal includes, core. */
#include <stdio.h>

#include "daxo_signal.h"

int main(void)
{
    float a[5] = {1.5f, 2.5f, -3.0f, 1e30f, 0.0f}, b[5] = {1.0f, -2.5f, 3.0f, 1e30f, -0.0f}, sum[5];
    const float want[5] = {2.5f, 0.0f, 0.0f, 2e30f, 0.0f};
    if (DAXOS_Add_32f(a, b, sum, 5) != DAXO_STS_NO_ERR) return 1;
    for (int i = 0; i < 5; ++i)
        if (sum[i] != want[i]) return 1;
    if (DAXOS_Add_32f(NULL, b, sum, 5) == DAXO_STS_NO_ERR) return 1;
    printf("signal from the prefix: %g %g %g, NULL source: %s\n", sum[0], sum[1], sum[3],
           DAXO_GetStatusString(DAXOS_Add_32f(NULL, b, sum, 5)));
    return 0;
}
