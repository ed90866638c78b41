# Sourced by the benchmark scripts that run several benchmark programs:
#   run_benchmark NAME COMMAND...   prints a heading and runs the command, noting a failure
#   finish_benchmarks               lists the failures and ends with a failure status if any
benchmark_failures=()

run_benchmark() {
  local name=$1
  shift
  echo "== $name"
  "$@" || benchmark_failures+=("$name")
}

finish_benchmarks() {
  if [ ${#benchmark_failures[@]} -gt 0 ]; then
    printf 'missed a target or failed: %s\n' "${benchmark_failures[@]}" >&2
    exit 1
  fi
}
