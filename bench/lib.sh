# What the whole-program benchmarks share: a copy of the program beside each
# of three sentence files (the sample, a 7 MB dense and a 7 MB sparse file)
# in $work/{sample,dense,sparse}, and the median of a file of numbers.
#   . bench/lib.sh   with $here (bench/) and $build (the build) set

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cases=(sample dense sparse)
for c in "${cases[@]}"; do
  mkdir "$work/$c"
  cp "$build/pelmora" "$work/$c/"
done
cp "$here/../data/default.dat" "$work/sample/"

# Sentences of code page 932 text: pairs of 漢 and あ, then 。.
sentences() {  # file max_entry_num count key_prefix chars [entry...]
  LC_ALL=C awk -v max="$2" -v n="$3" -v prefix="$4" -v chars="$5" -v entries="${*:6}" 'BEGIN {
    for (i = 0; i < chars; i++) s = s (i % 2 ? "\202\240" : "\212\277")
    s = s "\201\102"
    printf "[Sentences]\r\nMaxLen=128\r\nMaxEntryNum=%s\r\n", max
    for (i = 1; i <= n; i++) printf "%s%d=%s\r\n", prefix, i, s
    k = split(entries, e, " ")
    for (i = 1; i <= k; i++) printf "S%s=%s\r\n", e[i], s
  }' >"$1"
}
# Dense: 70,000 entries. Sparse: 100,000 keys that no draw reads, then two entries.
sentences "$work/dense/default.dat" 70000 70000 S 44
sentences "$work/sparse/default.dat" 2147483647 100000 Memo 29 99 5000

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
