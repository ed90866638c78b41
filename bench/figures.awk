# The report of the benchmark scripts, in the form of bench/figures.h: a figure's spread over its
# runs (min / median / max) and verdicts against targets. Lists are numbers separated by spaces.
# A script's own awk program, read after this file, ends with "exit bench_missed".

function bench_sort(list, a,   n, i, j, t) {
  n = split(list, a, " ")
  for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
  return n
}

function bench_median(list,   a, n) {
  n = bench_sort(list, a)
  if (n == 0) return 0
  return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}

function bench_spread(name, list, unit, decimals,   a, n, format) {
  n = bench_sort(list, a)
  format = "  %s: min %." decimals "f / median %." decimals "f / max %." decimals "f %s\n"
  printf format, name, a[1], bench_median(list), a[n], unit
}

function bench_at_most(what, value, limit, unit, decimals,   met, format) {
  met = value + 0 <= limit + 0
  if (!met) bench_missed = 1
  format = "  target: %s at most %." decimals "f%s: %s (%." decimals "f)\n"
  printf format, what, limit, unit == "" ? "" : " " unit, met ? "met" : "MISSED", value
}
