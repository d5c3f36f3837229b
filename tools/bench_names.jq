# A benchmark's name as bench/goals.json writes it: Google Benchmark's run options left out
# ("BM_HuntStress/25/iterations:600" is "BM_HuntStress/25", its fitted aggregates "BM_HuntStress_BigO").
def benchmarkKey: gsub("/iterations:[0-9]+"; "") | gsub("/real_time"; "");
